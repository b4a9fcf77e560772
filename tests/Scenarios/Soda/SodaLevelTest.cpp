// The real soda scene end to end where a script cannot reach: the child is steered with the movement stick
// along nav paths to the pickups and the submit point (as a player would), the commode's win is timed, and
// the revival puts the child back on the spawn point with a grace period.
#include <gtest/gtest.h>

#include <cmath>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/PushCommode.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Text.h"
#include "support/LevelTestHelpers.h"

using namespace platform;

namespace {

// Counts wins through the level's own completed event, so a test can tell one win from two. Play
// goes through the driver, and the results are read from prefs, labels and level state.
struct SodaLevel : ::testing::Test {
    TestWorld world;
    int wins = 0;
    // Kept as a member because the destructor has to remove the same handler that Load added. It
    // captures this, so it must not stay on the event after the fixture is gone.
    Action countWin{Unowned([this] { ++wins; })};

    // Progress is the number of levels already won, so 0 opens level 1 and 2 opens level 3. It
    // must be stored before the scene loads, because the level is chosen from it.
    void Load(int progress) {
        Scenes::RegisterAll();
        PlayerPrefs::SetInt(PrefKeys::Soda, progress);
        world.LoadScene("SodaCollection");
        world.Step();
        LEvelInfo::onLevelCompleted += countWin;
    }
    ~SodaLevel() override {
        // The destructor body runs before the members are destroyed, so world is still alive here.
        if (Engine::Exists()) LEvelInfo::onLevelCompleted -= countWin;
    }
    // Gives "?" when the object or its Text is absent, instead of following a null pointer.
    std::string Label(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->plainText() : "?";
    }
    // Steps up to 12 s of game time until play begins. A failed ASSERT leaves just this helper, so
    // the calling test still goes on to its next line.
    void PassWarmUp() {
        ASSERT_TRUE(world.AdvanceUntil([] { return LevelPlayState::IsPlaying(); }, 12));
    }

    Transform& Child() { return driver.Child(); }
    void SteerTowards(const Vector3& target, bool straight = false) { driver.Steer(target, straight); }
    // Returns whether done became true within the given seconds, so a caller can assert on it or,
    // where another outcome is fine, ignore it.
    template <class Done>
    bool WalkTo(const Vector3& target, Done done, float seconds) {
        return driver.WalkTo(target, done, seconds);
    }
    int Carried() { return driver.Carried(); }
    PickUp* NearestFree() { return driver.NearestFree(); }

    // Takes world at construction, so it must be declared after it.
    testsupport::ChildDriver driver{world};
};

TEST_F(SodaLevel, ChildWinsByDeliveringTheGoalOnceAndTheWinIsSavedAtOnce) {
    Load(0);  // level 1: goal 3
    PassWarmUp();
    LEvelInfo* info = LevelManager::instance->activeLevel()->GetComponent<LEvelInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->itemsToCollected, 3);
    const Vector3 submit = FindObjectOfType<PickUpCollector>()->transform().position();
    // The seeker is kept from this test's path: his view is off (the catch paths have their own tests).
    for (FieldOfView* seeker : FindObjectsOfType<FieldOfView>()) seeker->ColliderDisable();
    // Six rounds for a goal of three leave room for rounds that bring nothing, such as when a bot
    // takes the pickup first. The loop stops at the first win.
    for (int round = 0; round < 6 && wins == 0; ++round) {
        PickUp* target = NearestFree();
        if (!target) break;
        // The pickup may be destroyed during the walk. The Ref then tests false, where the raw
        // pointer would dangle.
        Ref<PickUp> ref(target);
        const int before = Carried();
        // Ends when the child carries more, or when the target is gone or no longer free. The
        // result is ignored because the carried count below decides: with 0 in hand the round is
        // used up and a new target is chosen.
        WalkTo(
            target->transform().position(), [&] { return Carried() > before || !ref || !ref->IsFree(); }, 20);
        if (Carried() == 0) continue;
        const int delivered = info->collectedItems;
        ASSERT_TRUE(WalkTo(
            submit, [&] { return info->collectedItems > delivered; }, 25))
            << "round " << round;
    }
    Input::ClearVirtualAxes();
    EXPECT_EQ(wins, 1);
    // At least 3 and not exactly 3, since the last delivery may bring more than one item.
    EXPECT_GE(info->collectedItems, 3);
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Won);
    // Read before any further Advance, so a save that waited for a later moment would still show 0
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 1) << "progress saved at the win, not 4 s later";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1win, 0), 1);
    // More deliveries and a commode push afterwards do not win again.
    info->UpdateCollectedCanNUmbers();
    PushCommode::onCommodeDown.Raise();
    // A commode win would come 0.7 + 6 = 6.7 s after the push, so 8 s is long enough for a second
    // win to show itself.
    world.Advance(8);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1win, 0), 1);
    const std::string timer = Label("TimerText");
    world.Advance(3);
    EXPECT_EQ(Label("TimerText"), timer) << "the clock stopped at the win";
}

// The win comes in two stages: 0.7 s to the cut scene, then 6 s to the win. The steps close in on
// each limit from both sides: 0.65 and 0.75 s for the first, then 5.85 and 6.15 s for the second,
// counting the 0.05 s that passed before the pause.
TEST_F(SodaLevel, CommodeWinsAfterPointSevenAndSixSecondsHeldByPause) {
    Load(2);  // level 3 has a commode on its night table
    PassWarmUp();
    // A missing child stays null here, so the assert below reports it instead of the test crashing
    // on gameObject().
    GameObject* cutScene =
        LevelManager::instance->activeLevel()->transform().Find("LevelCompleteCutScene")
            ? &LevelManager::instance->activeLevel()->transform().Find("LevelCompleteCutScene")->gameObject()
            : nullptr;
    ASSERT_NE(cutScene, nullptr);
    PushCommode::onCommodeDown.Raise();
    PushCommode::onCommodeDown.Raise();  // each touch announces; the win is decided once
    world.Advance(0.65f);
    EXPECT_FALSE(cutScene->activeSelf());
    world.Advance(0.1f);
    EXPECT_TRUE(cutScene->activeSelf()) << "cut scene 0.7 s after the push";
    // A pause holds the remaining delay.
    ASSERT_TRUE(world.Click("PauseButton"));
    // Longer than the whole 6 s delay, so a timer that ran on during the pause would have given
    // the win by now.
    world.Advance(10);
    EXPECT_EQ(wins, 0);
    ASSERT_TRUE(world.Click("PauseClose"));
    world.Advance(5.8f);
    EXPECT_EQ(wins, 0);
    world.Advance(0.3f);
    EXPECT_EQ(wins, 1) << "won 6 s after the cut scene, pause excluded";
    // Enough for a second 6.7 s countdown, had the second Raise started one.
    world.Advance(8);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 3);
}

TEST_F(SodaLevel, JumpingOntoTheTableAndPushingTheCommodeWinsOnce) {
    Load(2);
    PassWarmUp();
    for (FieldOfView* seeker : FindObjectsOfType<FieldOfView>()) seeker->ColliderDisable();
    GameObject* commode = GameObject::FindWithTag("Commode");
    ASSERT_NE(commode, nullptr);
    const Vector3 table =
        LevelManager::instance->activeLevel()->GetComponent<LEvelInfo>()->dateTable->position();
    int downs = 0;
    Action count(Unowned([&] { ++downs; }));
    PushCommode::onCommodeDown += count;
    // In front of the table, then a running jump onto it and into the commode.
    const Vector3 front(table.x, 0, table.z - 1.6f);
    // Multiplying by (1, 0, 1) drops the child's height, so the distance is measured on the ground
    // and his own y cannot keep him from arriving.
    ASSERT_TRUE(WalkTo(
        front, [&] { return Vec3::Distance(Child().position() * Vector3(1, 0, 1), front) < 0.3f; }, 25));
    // Up to three tries of 90 steering calls each. Every try presses Space anew, so a missed jump
    // can be repeated, and both loops stop once the commode has fallen.
    for (int attempt = 0; attempt < 3 && downs == 0; ++attempt) {
        Input::SetVirtualKey(KeyCode::Space, true);
        for (int i = 0; i < 90 && downs == 0; ++i) {
            // Straight, because the target stands on the table and the last part of the way is a
            // jump, not a walk along the nav path.
            SteerTowards(commode->transform().position(), true);
            // Released after the second call, so Space is a short tap and the next try gets a
            // fresh key press.
            if (i == 1) Input::SetVirtualKey(KeyCode::Space, false);
        }
    }
    Input::ClearVirtualAxes();
    PushCommode::onCommodeDown -= count;
    ASSERT_GE(downs, 1) << "the child reached the commode";
    EXPECT_EQ(downs, 1) << "the commode announces its fall once";
    // The win is due 6.7 s after the fall: 6.6 s is just short of it, and 0.3 s more passes it.
    world.Advance(6.6f);
    EXPECT_EQ(wins, 0);
    world.Advance(0.3f);
    EXPECT_EQ(wins, 1);
}

TEST_F(SodaLevel, RevivalPutsTheChildOnTheSpawnPointResumesTheClockAndGivesAGrace) {
    Load(0);
    PassWarmUp();
    const Vector3 spawn =
        LevelManager::instance->activeLevel()->GetComponent<LEvelInfo>()->spawnPoint->position();
    // Walk into the seeker (as the caught scenarios do) until he finds the child.
    Input::SetVirtualAxis("Vertical", 1);
    ASSERT_TRUE(world.AdvanceUntil([] { return LevelPlayState::phase() == LevelPhase::Caught; }, 6));
    Input::SetVirtualAxis("Vertical", 0);
    const std::string stopped = Label("TimerText");
    world.Advance(3.2f);
    EXPECT_EQ(Label("TimerText"), stopped);
    // The child must be well away from the spawn point first, or finding him there after the
    // revival would prove nothing.
    EXPECT_GT(Vec3::Distance(Child().position(), spawn), 1.0f);
    auto* survival = FindObjectOfType<YourSurvivalScript>();
    ASSERT_TRUE(survival->offerPending());
    survival->PlayerSurvive();  // the video's grant (the scripts cover the ad itself)
    world.Step();
    EXPECT_LT(Vec3::Distance(Child().position(), spawn), 0.5f) << "back on the spawn point";
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Playing);
    // A little over a second, so even a label that shows whole seconds has to change.
    world.Advance(1.1f);
    EXPECT_NE(Label("TimerText"), stopped) << "the clock runs again from where it stopped";
    // Walking straight back into the seeker inside the grace is not a catch.
    int catches = 0;
    Action count(Unowned([&] { ++catches; }));
    FieldOfView::onTriggerFieldOfViewPlayer += count;
    Input::SetVirtualAxis("Vertical", 1);
    // With the 1.1 s above this makes about 4.1 s since the revival, still within the 5 s of
    // grace. A longer walk here would run past it.
    world.Advance(3.0f);
    Input::SetVirtualAxis("Vertical", 0);
    EXPECT_EQ(catches, 0) << "5 s of grace after the revival";
    // Just an EXPECT stands between adding and removing the handler, so no early return can leave
    // the event with a reference to the local catches.
    FieldOfView::onTriggerFieldOfViewPlayer -= count;
}

// Progress of 99 lies beyond the number of levels, which means the mode is finished. The level
// opened is then the last one; names count from 1, so it is "Level_" plus the size of the list.
TEST_F(SodaLevel, FinishedModeReplaysItsLastLevelWithoutAdvancing) {
    Load(99);
    ASSERT_NE(LevelManager::instance->activeLevel(), nullptr);
    EXPECT_EQ(LevelManager::instance->activeLevel()->name,
              "Level_" + std::to_string(LevelManager::instance->levels.size()));
    EXPECT_TRUE(LevelManager::instance->replayingFinishedMode());
    PassWarmUp();
    LEvelInfo* info = LevelManager::instance->activeLevel()->GetComponent<LEvelInfo>();
    // Raises one collected event per item instead of walking. The checks follow without a step, so
    // the win must be decided within the last Raise.
    for (int i = 0; i < info->itemsToCollected; ++i) PickUpCollector::onCollectedCans.Raise();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 99) << "progress stays";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1win, 0), 1) << "the win still counts";
}

}  // namespace
