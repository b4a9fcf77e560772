// The seeker's detection volume: who it finds, when it is on, and that a disguised child and a caught bot
// are never found; the found label; one catch at a time and none outside play.
#include <gtest/gtest.h>

#include "NpcSystem/Npc/Npc.h"
#include "Scenes/Actors/BotBuilder.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/SeekerBuilder.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

// The seeker stands at the origin and a test puts the child or a bot two units in front of him,
// where his volume finds it within the next steps. A find raises one static event for the child
// and another for bots, and the fixture counts both. Finding the child stops him and switches the
// volume off until a revival, while finding a bot only fills the label and lets him carry on. Time
// up, extra time and revival reach the volume as static events that the tests raise themselves.
class FieldOfViewTest : public ::testing::Test {
  protected:
    FieldOfViewTest() {
        BuildScope scope;
        testsupport::BuildFloor();
        NavMesh::Bake();
        GameObject& labelGo = GameObject::Create("FoundLabel");
        label = &labelGo.AddComponent<Text>();
        // The label starts hidden, so seeing it active later proves that a find switched it on.
        labelGo.SetActive(false);
        SeekerSettings s;
        s.position = {0, 0, 0};
        s.caughtLabel = label;
        seeker = BuildSeeker(s);
        ChildSettings c;
        // Well outside the volume; tests also send the child back here to end a contact.
        c.position = {8, 0, 8};
        c.waitForWarmUp = false;
        c.withCameraRig = false;
        child = BuildChild(c);
    }
    // Call this before the first find, since earlier ones are not counted. The handlers capture
    // this and so must not be called once the fixture is gone.
    void CountCatches() {
        FieldOfView::onTriggerFieldOfViewPlayer += Action([this] { ++childCatches; }, seeker.root);
        FieldOfView::onTriggerFieldOfViewMultiPlayer += Action([this] { ++botCatches; }, seeker.root);
    }
    // Puts the child (or anything) straight in front of the seeker, inside his volume.
    void InFront(GameObject& go) {
        go.transform().SetPosition(Vector3(0, 0, 2));
        world.Step();
        world.Step();
    }
    TestWorld world;
    Text* label = nullptr;
    SeekerParts seeker;
    ChildParts child;
    int childCatches = 0, botCatches = 0;
};

TEST_F(FieldOfViewTest, FindsTheChildOnceStopsAndSwitchesItsVolumeOff) {
    CountCatches();
    world.Step();
    InFront(*child.root);
    EXPECT_EQ(childCatches, 1);
    EXPECT_TRUE(world.Logged("Triggered With Player"));
    EXPECT_TRUE(seeker.root->GetComponent<NavMeshAgent>()->isStopped());
    EXPECT_FALSE(seeker.fieldOfView->volumeOn());
    // The child stays in front of him for all 10 s, so only the switched-off volume keeps the
    // count at 1.
    world.Advance(10);
    EXPECT_EQ(childCatches, 1) << "off until a revival";
}

// Whatever turns the volume back on, a disguised child inside it is not found.
TEST_F(FieldOfViewTest, ADisguisedChildIsNeverFound) {
    // Each case is an action that could bring the volume back on. They run one after another in
    // the same world with the child left in place, so their effects build up.
    struct Case {
        const char* what;
        void (*act)(TestWorld&);
    };
    const Case cases[] = {
        {"extra time", [](TestWorld&) { TimesUpPanel::onAdditionalTimeAdded.Raise(); }},
        {"the grace after a revival ends",
         [](TestWorld& w) {
             YourSurvivalScript::onPlayerSurvived.Raise();
             // The grace lasts 5 s, so 6 s takes the test past the moment when the volume would
             // return.
             w.Advance(6);
         }},
        {"time up then extra time",
         [](TestWorld&) {
             GameTimeStart::onGameTimerCompleted.Raise();
             TimesUpPanel::onAdditionalTimeAdded.Raise();
         }},
        {"nothing", [](TestWorld&) {}},
    };
    CountCatches();
    world.Step();
    // The disguise has to come before the move, or the child would be found on arrival.
    child.shapes->ShapeChangeButton();
    ASSERT_TRUE(child.shapes->isShape);
    InFront(*child.root);
    for (const Case& c : cases) {
        c.act(world);
        world.Step();
        world.Step();
        EXPECT_EQ(childCatches, 0) << c.what;
        EXPECT_FALSE(seeker.fieldOfView->volumeOn()) << c.what;
    }
    // Turning back inside the volume exposes the child from that moment.
    child.shapes->ShapeChangeButton();
    world.Step();
    world.Step();
    // Nothing was counted while disguised, so exactly one find belongs to the turn back.
    EXPECT_EQ(childCatches, 1);
}

TEST_F(FieldOfViewTest, TimeUpSwitchesTheVolumeOffAndExtraTimeOnAgain) {
    world.Step();
    EXPECT_TRUE(seeker.fieldOfView->volumeOn());
    GameTimeStart::onGameTimerCompleted.Raise();
    // Checked without a step, so the event handler has to switch the volume itself.
    EXPECT_FALSE(seeker.fieldOfView->volumeOn());
    TimesUpPanel::onAdditionalTimeAdded.Raise();
    EXPECT_TRUE(seeker.fieldOfView->volumeOn());
}

TEST_F(FieldOfViewTest, ARevivedChildHasFiveSecondsOfGrace) {
    CountCatches();
    world.Step();
    InFront(*child.root);
    ASSERT_EQ(childCatches, 1);
    // Free accepts catches, so the phase does not hold back the second find when the grace ends.
    LevelPlayState::Set(LevelPhase::Free);
    YourSurvivalScript::onPlayerSurvived.Raise();
    // He may walk again at once, although his volume stays off. He was given no route, so he does
    // not leave the child behind.
    EXPECT_FALSE(seeker.root->GetComponent<NavMeshAgent>()->isStopped());
    world.Advance(4.8f);
    EXPECT_FALSE(seeker.fieldOfView->volumeOn());
    EXPECT_EQ(childCatches, 1);
    // The total goes from 4.8 s to 5.2 s, which puts the end of the 5 s grace between the two
    // checks.
    world.Advance(0.4f);
    EXPECT_EQ(childCatches, 2) << "still in front of him when the grace ends";
}

TEST_F(FieldOfViewTest, CatchesCountOnlyWhilePlayRuns) {
    CountCatches();
    for (LevelPhase phase : {LevelPhase::WarmUp, LevelPhase::TimeUp, LevelPhase::Won, LevelPhase::Caught}) {
        LevelPlayState::Set(phase);
        world.Step();
        InFront(*child.root);
        EXPECT_EQ(childCatches, 0) << LevelPlayState::Name(phase);
        // Leaving the volume ends the contact, so the next phase starts with a fresh enter.
        child.root->transform().SetPosition(Vector3(8, 0, 8));
        world.Step();
    }
    LevelPlayState::Set(LevelPhase::Playing);
    world.Step();
    InFront(*child.root);
    EXPECT_EQ(childCatches, 1);
    // An accepted catch moves the phase on from Playing, which is how further ones are refused.
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Caught);
}

class FieldOfViewBotTest : public FieldOfViewTest {
  protected:
    // Adds a bot to the finished scene. The position should lie outside the volume, so that
    // InFront decides when it is found.
    BotParts Bot(const std::string& name, Vector3 at) {
        BuildScope scope;
        BotSettings b;
        b.name = name;
        b.position = at;
        return BuildBot(b);
    }
};

TEST_F(FieldOfViewBotTest, AFoundBotIsToldAndNamedAndNeverFoundAgain) {
    CountCatches();
    BotParts bot = Bot("Zed", {6, 0, -6});
    world.Step();
    InFront(*bot.root);
    EXPECT_EQ(botCatches, 1);
    EXPECT_TRUE(bot.npc->isCaught());
    EXPECT_TRUE(world.Logged("Triggered With MultiPlayers"));
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->text(), "<color=#FFFF00>Zed </color> <color=#FF0000>was Found</color>");
    EXPECT_FALSE(seeker.root->GetComponent<NavMeshAgent>()->isStopped()) << "he does not stop for a bot";
    // The volume goes off and on over the caught bot: a fresh enter, but no second find.
    seeker.fieldOfView->ColliderDisable();
    // This step lets the old contact end, so switching the volume back on counts as a new enter.
    world.Step();
    seeker.fieldOfView->ColliderEnable();
    world.Step();
    world.Step();
    EXPECT_EQ(botCatches, 1);
    // A found bot is switched off about 3 s later; the extra 0.1 s is margin.
    world.Advance(3.1f);
    EXPECT_FALSE(bot.root->activeSelf());
}

TEST_F(FieldOfViewBotTest, TwoBotsFoundWithinThreeSecondsShowTheLaterNameHiddenAfterTheEarlierFind) {
    BotParts first = Bot("Ann", {6, 0, -6});
    BotParts second = Bot("Bob", {-6, 0, -6});
    world.Step();
    InFront(*first.root);
    world.Advance(1.0f);
    InFront(*second.root);
    // The colour tags are dropped from the plain text, but the space after the name and the one
    // between the tags both stay, hence two spaces.
    EXPECT_EQ(label->plainText(), "Bob  was Found");
    // Now about 3 s have passed since Ann was found but only 2 s since Bob. The label is hidden
    // already, so the later find did not extend the earlier timer.
    world.Advance(2.0f);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

}  // namespace
