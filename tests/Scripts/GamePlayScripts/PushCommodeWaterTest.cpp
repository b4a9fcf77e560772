// The furniture push (announced once per piece, steered while above the table) and the water contact
// (one event per physics step inside, one on leaving).
#include <gtest/gtest.h>

#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/CommodeBuilder.h"
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"
#include "Scripts/GamePlayScripts/PushCommode.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

class PushCommodeTest : public ::testing::Test {
  protected:
    PushCommodeTest() {
        BuildScope scope;
        testsupport::BuildFloor();
        ChildSettings s;
        s.waitForWarmUp = false;
        child = BuildChild(s);
        PushCommode::onCommodeDown += Action([this] { ++downs; }, child.root);
    }
    GameObject& Table(Vector3 at) {
        BuildScope scope;
        GameObject& table = GameObject::Create("Table");
        table.layer = ActorLayers::kGround;
        table.transform().SetPosition(at);
        table.AddComponent<BoxCollider>().SetSize({2, 0.1f, 2});
        return table;
    }
    TestWorld world;
    ChildParts child;
    int downs = 0;
};

TEST_F(PushCommodeTest, TouchingTheCommodeTwiceAnnouncesItsFallOnce) {
    GameObject* commode = nullptr;
    {
        BuildScope scope;
        commode = &BuildCommode({0, 0, 2});
    }
    world.Step();
    for (int touch = 0; touch < 2; ++touch) {
        child.root->transform().SetPosition(Vector3(0, 0, 0.5f));
        Input::SetVirtualAxis("Vertical", 1);
        world.Advance(0.6f);
        Input::SetVirtualAxis("Vertical", 0);
        child.root->transform().SetPosition(Vector3(5, 0, -5));
        world.Advance(0.6f);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(child.push->HasPushed(*commode->GetComponent<Rigidbody>()));
    EXPECT_GT(commode->transform().position().z, 2.1f) << "shoved away from the child";
}

TEST_F(PushCommodeTest, FurnitureAboveTheTableIsSteeredTowardTheFallTarget) {
    GameObject& table = Table({0, 1.0f, 2});
    GameObject& target = GameObject::Create("FallTarget");
    target.transform().SetPosition(Vector3(4, 0, 4));
    child.push->tableTransform = &table.transform();
    child.push->fallTarget = &target.transform();
    GameObject* commode = nullptr;
    {
        BuildScope scope;
        commode = &BuildCommode({0, 3.0f, 2});
        commode->GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    world.Step();
    // Pushed by hand, as a contact would: the fall routine pulls it sideways while it stays high.
    Collision touch(*commode->GetComponent<Collider>(), *child.root->GetComponent<Collider>(), Vector3(0),
                    {});
    child.push->OnCollisionEnter(touch);
    EXPECT_EQ(downs, 1);
    const float x0 = commode->transform().position().x;
    world.Advance(0.5f);
    EXPECT_GT(commode->transform().position().x, x0 + 0.5f);
}

TEST_F(PushCommodeTest, OnlyATaggedBodyIsPushed) {
    struct Case {
        const char* what;
        const char* tag;
        bool body;
    };
    const Case cases[] = {{"untagged body", "Untagged", true}, {"commode without a body", "Commode", false}};
    for (const Case& c : cases) {
        GameObject& thing = GameObject::Create(c.what);
        thing.tag = c.tag;
        auto& box = thing.AddComponent<BoxCollider>();
        if (c.body) thing.AddComponent<Rigidbody>();
        Collision touch(box, *child.root->GetComponent<Collider>(), Vector3(0), {});
        child.push->OnCollisionEnter(touch);
        EXPECT_EQ(downs, 0) << c.what;
    }
}

TEST_F(PushCommodeTest, StandingInWaterRaisesOneEventAPhysicsStepAndOneOnLeaving) {
    int inWater = 0, left = 0;
    PlayerTriggerwater::onPlayerTriggerWater += Action([&] { ++inWater; }, child.root);
    PlayerTriggerwater::onPlayerTriggerWaterExit += Action([&] { ++left; }, child.root);
    {
        BuildScope scope;
        GameObject& water = GameObject::Create("Pond");
        water.tag = "Water";
        water.transform().SetPosition(Vector3(10, 0.5f, 0));
        auto& volume = water.AddComponent<BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize({4, 1, 4});
    }
    world.Step();
    child.root->transform().SetPosition(Vector3(10, 0, 0));
    world.Advance(1.0f);
    EXPECT_NEAR(inWater, 50, 2) << "once per 0.02 s step, though body and sensor both overlap";
    EXPECT_EQ(left, 0);
    child.root->transform().SetPosition(Vector3(-5, 0, 0));
    world.Advance(0.1f);
    EXPECT_GE(left, 1);
    const int after = inWater;
    world.Advance(0.5f);
    EXPECT_EQ(inWater, after);
}

}  // namespace
