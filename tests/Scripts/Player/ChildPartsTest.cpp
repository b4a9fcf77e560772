// The child's other parts: reactions to catches, revival and the win; the disguise button and its
// stored shape index; head bands and bot dressing; the arrow; the delivery of a stack; the second
// pickup mechanism; footsteps; feet that stand on solid ground only.
#include <gtest/gtest.h>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/Actors/BotBuilder.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/PickUpBuilders.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/CharacterHeadSwitching.h"
#include "Scripts/Player/Player.h"
#include "Scripts/Player/PlayerLaughSound.h"
#include "Scripts/Player/PlayerPickUpHandler.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "Scripts/PrefKeys.h"
#include "TPS/Tps/TpsIk.h"
#include "TPS/Tps/TpsMovement.h"
#include "TPS/Tps/TpsSounds.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Image.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

class ChildPartsTest : public ::testing::Test {
  protected:
    void Build(ChildSettings s = {}) {
        BuildScope scope;
        testsupport::BuildFloor();
        NavMesh::Bake();
        s.waitForWarmUp = false;
        child = BuildChild(s);
    }
    PickUp& MakePickUp(Vector3 at, bool tutorial = false) {
        BuildScope scope;
        GameObject& go = tutorial ? BuildTutorialPickUp(nullptr) : BuildPickUp(nullptr);
        go.transform().SetPosition(at);
        return *go.GetComponent<PickUp>();
    }
    std::string State() { return child.model->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name; }
    TestWorld world;
    ChildParts child;
};

TEST_F(ChildPartsTest, CatchersMakeTheChildCryAndStillARevivalGetsItUp) {
    Build();
    world.Step();
    auto* body = child.root->GetComponent<Rigidbody>();
    for (StaticEvent* caught :
         {&FieldOfView::onTriggerFieldOfViewPlayer, &AligatorMovement::onTriggerPlayer}) {
        caught->Raise();
        world.Advance(0.5f);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(State(), "Cry");
        child.sensor->coolider->SetEnabled(false);  // the alligator switches the sensor off
        YourSurvivalScript::onPlayerSurvived.Raise();
        world.Advance(0.5f);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(child.sensor->coolider->enabled());
        EXPECT_EQ(State(), "Grounded");
    }
}

TEST_F(ChildPartsTest, DeliveringAStackHandsEveryPickUpInPickUpOrder) {
    Build();
    PickUpCollector& collector = BuildSubmitPoint({0, 0, 8});
    std::vector<PickUp*> order;
    int events = 0;
    PickUpCollector::onCollectedCans += Action([&] { ++events; }, child.root);
    world.Step();
    // An empty stack delivers nothing.
    child.sensor->Deliver(collector);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(child.sensor->itemCount, 0);
    for (float z : {2.0f, 4.0f, 6.0f}) order.push_back(&MakePickUp({0, 0.4f, z}));
    world.Step();
    Input::SetVirtualAxis("Vertical", 1);
    ASSERT_TRUE(world.AdvanceUntil([&] { return events == 3; }, 5));
    ASSERT_EQ(collector.pickUps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(collector.pickUps[i].get(), order[i]);
    EXPECT_EQ(child.sensor->itemCount, 0);
    EXPECT_TRUE(child.holder->pickUps.empty());
}

TEST_F(ChildPartsTest, OnATutorialLevelOnlyTheFirstPickUpFocusesTheEnemy) {
    ChildSettings s;
    s.isTutorial = true;
    Build(s);
    int touches = 0, focus = 0;
    PlayerSensor::onCollectSoda += Action([&] { ++touches; }, child.root);
    PlayerSensor::onEnemyFocus += Action([&] { ++focus; }, child.root);
    PickUp& first = MakePickUp({0, 0.4f, 2}, true);
    MakePickUp({0, 0.4f, 4}, false);  // a template without the marker: nothing to hide, no crash
    MakePickUp({0, 0.4f, 6}, true);
    world.Step();
    Input::SetVirtualAxis("Vertical", 1);
    ASSERT_TRUE(world.AdvanceUntil([&] { return touches == 3; }, 5));
    EXPECT_EQ(focus, 1);
    EXPECT_FALSE(first.transform().GetChild(2)->gameObject().activeSelf());
    EXPECT_FALSE(child.sensor->isTutorial);
}

TEST_F(ChildPartsTest, APickUpSomeoneElseCarriesIsNotTaken) {
    Build();
    PickUp& p = MakePickUp({0, 0.4f, 3});
    world.Step();
    // Reported in the step it was taken (its collider went off after the overlap was seen).
    GameObject& other = GameObject::Create("OtherHolder");
    p.PickedUp();
    other.AddComponent<NpcPickUpHolder>().HoldPickUp(p);
    child.sensor->Collect(p);
    EXPECT_FALSE(child.holder->Holds(p));
    // Delivered ones neither.
    PickUp& delivered = MakePickUp({0, 0.4f, 5});
    BuildSubmitPoint({5, 0, 5}).ReceivePickUp(delivered);
    delivered.PickedUpCancel();
    child.sensor->Collect(delivered);
    EXPECT_FALSE(child.holder->Holds(delivered));
    EXPECT_EQ(child.sensor->itemCount, 0);
}

TEST_F(ChildPartsTest, TheShapeButtonSwapsTheChildForTheStoredPropAndBack) {
    PlayerPrefs::SetInt(PrefKeys::playerSelection, 3);
    Build();
    GameObject& buttonGo = GameObject::Create("ShapeIcon");
    auto& icon = buttonGo.AddComponent<Image>();
    child.shapes->shapeSprites = &icon;
    int changes = 0, back = 0;
    ShapeSwitching::onShapeChange += Action([&] { ++changes; }, child.root);
    ShapeSwitching::onOriginalShape += Action([&] { ++back; }, child.root);
    world.Step();
    EXPECT_EQ(icon.sprite, "icon_shape_3");
    child.shapes->ShapeChangeButton();
    EXPECT_TRUE(child.shapes->shapesSwitching[3]->activeSelf());
    EXPECT_FALSE(child.model->activeSelf());
    EXPECT_EQ(icon.sprite, "icon_child");
    EXPECT_TRUE(icon.preserveAspect);
    child.shapes->ShapeChangeButton();
    EXPECT_FALSE(child.shapes->shapesSwitching[3]->activeSelf());
    EXPECT_TRUE(child.model->activeSelf());
    EXPECT_EQ(icon.sprite, "icon_shape_3");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(ChildPartsTest, StoredIndexesOutsideTheListsFallBackToTheFirstWithOneLine) {
    PlayerPrefs::SetInt(PrefKeys::playerSelection, 99);
    PlayerPrefs::SetInt(PrefKeys::headBands, -4);
    Build();
    world.Step();
    child.shapes->ShapeChangeButton();
    child.shapes->ShapeChangeButton();
    child.shapes->ShapeChangeButton();
    EXPECT_TRUE(child.shapes->shapesSwitching[0]->activeSelf());
    EXPECT_EQ(
        world.CountLogged("ShapeSwitching Player: stored shape 99 is not one of its 8 shapes, using shape 0"),
        1);
    EXPECT_TRUE(world.Logged(
        "CharacterHeadSwitching Player: stored head band -4 is not one of its 8 heads, using head 0"));
    EXPECT_TRUE(child.heads->characterHeads[0]->activeSelf());
}

TEST_F(ChildPartsTest, TheChildShowsItsBandAndNameAndABotARandomOne) {
    PlayerPrefs::SetInt(PrefKeys::headBands, 2);
    PlayerPrefs::SetString(PrefKeys::userName, "Robin");
    Build();
    BotParts bot;
    {
        BuildScope scope;
        BotSettings b;
        b.names = {"Ann", "Bob", "Cy"};
        b.comments = {"hi"};
        bot = BuildBot(b);
    }
    world.Step();
    EXPECT_TRUE(child.heads->characterHeads[2]->activeSelf());
    EXPECT_EQ(child.heads->playerName->text(), "Robin");
    const std::string& name = bot.heads->multiPlayerName->text();
    EXPECT_TRUE(name == "Ann" || name == "Bob" || name == "Cy") << name;
    int shown = 0;
    for (auto& h : bot.heads->characterHeads) shown += h->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(ChildPartsTest, TheArrowPointsAtTheFirstFreePickUpThenAtTheSubmitPoint) {
    Build();
    PickUpCollector& collector = BuildSubmitPoint({-8, 0, -8});
    PickUp& a = MakePickUp({5, 0.4f, 0});
    PickUp& b = MakePickUp({-5, 0.4f, 0});
    world.Step();
    ArrowPointer& arrow = *child.arrow;
    arrow.gameObject().SetActive(true);
    arrow.pickUpCollector = &collector;
    world.Advance(3.1f);
    ASSERT_EQ(arrow.pickupList.size(), 2u);
    arrow.UpdateArrow();
    EXPECT_EQ(arrow.CurrentTarget(), &arrow.pickupList.front()->transform());
    a.PickedUp();
    b.PickedUp();
    arrow.UpdateArrow();
    EXPECT_TRUE(arrow.pickupList.empty()) << "both taken ones go in the same frame";
    arrow.UpdateArrow();
    EXPECT_EQ(arrow.CurrentTarget(), &collector.transform());
    // Without a submit point there is nothing to point at.
    arrow.pickUpCollector = nullptr;
    arrow.UpdateArrow();
    EXPECT_EQ(arrow.CurrentTarget(), nullptr);
}

TEST_F(ChildPartsTest, TheSecondPickUpWaySkipsStaleEntries) {
    Build();
    GameObject& holderGo = GameObject::Create("Holder");
    auto& holder = holderGo.AddComponent<NpcPickUpHolder>();
    GameObject& sensorGo = GameObject::Create("Sensor");
    auto& sensor = sensorGo.AddComponent<NpcSensor>();
    auto& handler = holderGo.AddComponent<PlayerPickUpHandler>();
    handler.sensor = &sensor;
    handler.pickUpHolder = &holder;
    PickUp& taken = MakePickUp({20, 0, 20});
    PickUp& free = MakePickUp({21, 0, 20});
    world.Step();
    taken.PickedUp();
    sensor.pickUpList = {&taken, &free};
    sensor.onPickUpFound.Invoke();
    EXPECT_TRUE(holder.Holds(free));
    EXPECT_FALSE(holder.Holds(taken));
    EXPECT_TRUE(sensor.pickUpList.empty());
    sensor.onPickUpFound.Invoke();  // an empty list: nothing happens
    EXPECT_EQ(holder.pickUps.size(), 1u);
}

TEST_F(ChildPartsTest, FootstepsFollowTheStick) {
    Build();
    auto* sounds = child.root->GetComponent<TpsSounds>();
    EXPECT_NEAR(sounds->IntervalFor(0.5f), 0.6f, 1e-5f);
    EXPECT_NEAR(sounds->IntervalFor(1.0f), 0.2f, 1e-5f);
    EXPECT_NEAR(sounds->IntervalFor(0.0f), 1.0f, 1e-5f);
    sounds->PlayFootstep(0.5f);  // no clips: nothing, no crash
    sounds->footstepClips = {AudioClip::Tone("step", 0.05f, 300), nullptr};
    world.Step();
    sounds->PlayFootstep(0.5f);
    auto* source = child.root->GetComponent<AudioSource>();
    EXPECT_NEAR(source->pitch(), 1.0f, 1e-5f);
    EXPECT_NEAR(source->volume(), 0.75f, 1e-5f);
    EXPECT_EQ(sounds->currentClip, 1);
    sounds->PlayFootstep(0.5f);  // a missing clip is skipped, the index still moves on
    EXPECT_EQ(sounds->currentClip, 0);
}

TEST_F(ChildPartsTest, FeetStandOnSolidGroundNotOnTriggerVolumes) {
    Build();
    {
        BuildScope scope;
        GameObject& water = GameObject::Create("Water");
        water.transform().SetPosition(Vector3(0, 0.5f, 0));
        auto& volume = water.AddComponent<BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize({6, 1, 6});
    }
    world.Advance(0.5f);
    auto* ik = child.model->GetComponent<TpsIk>();
    EXPECT_NEAR(ik->leftFootTarget().y, 0.0f, 0.02f);
    EXPECT_NEAR(ik->rightFootTarget().y, 0.0f, 0.02f);
}

}  // namespace
