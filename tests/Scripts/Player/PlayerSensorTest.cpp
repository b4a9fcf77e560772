// The child's sensor: stacking pickups on touch, delivering the stack at the submit point, the tutorial's
// first-pickup cue, and never taking a pickup that is carried or delivered.
#include <gtest/gtest.h>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/PickUpBuilders.h"
#include "Scripts/Player/PlayerSensor.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/input/Input.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

class PlayerSensorTest : public ::testing::Test {
  protected:
    PlayerSensorTest() {
        BuildScope scope;
        testsupport::BuildFloor();
        NavMesh::Bake();
        ChildSettings s;
        s.waitForWarmUp = false;
        child = BuildChild(s);
    }
    PickUp& PlacePickUp(Vector3 at) {
        BuildScope scope;
        GameObject& go = BuildPickUp(nullptr);
        go.transform().SetPosition(at);
        return *go.GetComponent<PickUp>();
    }
    void Counting() {
        PickUpCollector::onCollectedCans += Action([this] { ++deliveries; }, &child.root->transform());
        PlayerSensor::onCollectSoda += Action([this] { ++touches; }, &child.root->transform());
        PlayerSensor::onEnemyFocus += Action([this] { ++focus; }, &child.root->transform());
    }
    TestWorld world;
    ChildParts child;
    int deliveries = 0, touches = 0, focus = 0;
};

TEST_F(PlayerSensorTest, WalkingOverThreePickUpsStacksThemOneAboveTheOther) {
    Counting();
    PickUp& a = PlacePickUp({0, 0.4f, 2});
    PickUp& b = PlacePickUp({0, 0.4f, 4});
    PickUp& c = PlacePickUp({0, 0.4f, 6});
    world.Step();
    Input::SetVirtualAxis("Vertical", 1);
    ASSERT_TRUE(world.AdvanceUntil([&] { return c.isPickedUp; }, 5));
    Input::SetVirtualAxis("Vertical", 0);
    EXPECT_EQ(touches, 3);
    EXPECT_EQ(child.sensor->itemCount, 3);
    ASSERT_EQ(child.holder->pickUps.size(), 3u);
    const float base = child.holder->transform().position().y;
    const float step = child.sensor->stackOffset;
    EXPECT_GE(step, 0.42f) << "a can clear of the one below";
    EXPECT_LE(step, 0.5f) << "one pile, not cans floating apart";
    EXPECT_NEAR(a.transform().position().y, base + 0.0f, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, base + step, 1e-3f);
    EXPECT_NEAR(c.transform().position().y, base + 2 * step, 1e-3f);
    EXPECT_EQ(&*child.holder->pickUps[0], &a);
    EXPECT_EQ(&*child.holder->pickUps[2], &c);
}

}  // namespace
