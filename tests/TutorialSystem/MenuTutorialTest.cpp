// The menu tutorial: tutorials of button-press steps, run in order, remembered per tutorial number.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/PrefKeys.h"
#include "TutorialSystem/UIButtonPressStep.h"
#include "TutorialSystem/UITutorial.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

// Builds tutorials from short specs, presses menu buttons by raising the manager's static event,
// and checks which hands show and what PlayerPrefs keeps. Build makes a manager with tutorials
// below it and button-press steps below those. Initialize then picks a tutorial, which goes
// through its steps and stores its completion at the end. The tests step the world between Build
// and Initialize, and again between two presses that should both count. Progress is kept outside
// the objects, so a manager built later in the same test sees what an earlier one stored.
struct TutorialSpec {
    int number;
    bool dontShow;
    std::vector<std::pair<int, TutorialButtons>> steps;  // order, awaited button
};

class MenuTutorialTest : public ::testing::Test {
  protected:
    // A manager with the tutorials below it, in this order; every step's hand is "Hand<n>_<order>".
    UITutorialManager& Build(std::initializer_list<TutorialSpec> tutorials, bool levelWise = true,
                             float showDelay = 0.5f) {
        // Awake waits until this scope closes, so orders, buttons, delays and hands are all filled
        // in before any component wakes.
        BuildScope scope;
        auto& root = GameObject::Create("Tutorials");
        auto& manager = root.AddComponent<UITutorialManager>();
        manager._showTutorialsByLevelWise = levelWise;
        for (const auto& spec : tutorials) {
            auto& go = GameObject::Create("Tutorial" + std::to_string(spec.number), &root.transform());
            auto& tutorial = go.AddComponent<UITutorial>();
            tutorial._tutorialNo = spec.number;
            tutorial._dontShowThisTutorial = spec.dontShow;
            for (auto [order, button] : spec.steps) {
                auto& stepGo = GameObject::Create("Step" + std::to_string(order), &go.transform());
                auto& step = stepGo.AddComponent<UIButtonPressStep>();
                step._order = order;
                step._tutorialButtons = button;
                step._stepShowDelayTime = showDelay;
                auto& hand =
                    GameObject::Create("Hand" + std::to_string(spec.number) + "_" + std::to_string(order));
                hand.SetActive(false);
                step._hand = &hand;
            }
        }
        return manager;
    }
    static void Press(TutorialButtons button) { UITutorialManager::RaiseTutorialButtonPressedEvent(button); }
    // A hand that is not found gives false just like a hidden one, so a mistyped number or order
    // would also pass an EXPECT_FALSE.
    static bool HandShown(int tutorial, int order) {
        auto* hand = GameObject::Find("Hand" + std::to_string(tutorial) + "_" + std::to_string(order));
        return hand && hand->activeSelf();
    }
    // The flags are stored as the strings "true" and "false", and a key that was never written
    // reads as "false".
    static std::string Status(int n, bool completed) {
        return PlayerPrefs::GetString(
            completed ? PrefKeys::TutorialCompleted(n) : PrefKeys::TutorialStarted(n), "false");
    }
    TestWorld world;
};

constexpr auto kDaily = TutorialButtons::DailyRewardButtonPress;
constexpr auto kSpin = TutorialButtons::SpinWheelButtonPress;
constexpr auto kPlay = TutorialButtons::ModeSelectButtonPress;

TEST_F(MenuTutorialTest, StepsRunInOrderAndOnlyTheAwaitedButtonCounts) {
    auto& manager = Build({{0, false, {{1, kDaily}, {2, kSpin}, {3, kPlay}}}});
    world.Step();
    Press(kDaily);  // before the tutorial started: does not count
    manager.Initialize(0);
    world.Step();
    EXPECT_FALSE(HandShown(0, 1)) << "the hand waits its delay";
    world.Advance(0.6f);
    EXPECT_TRUE(HandShown(0, 1));
    Press(kSpin);  // not the awaited button
    world.Step();
    EXPECT_TRUE(HandShown(0, 1));
    Press(kDaily);
    world.Step();
    EXPECT_FALSE(HandShown(0, 1));
    world.Advance(0.6f);
    EXPECT_TRUE(HandShown(0, 2));
    Press(kSpin);
    // Lets the third step start waiting for its button. Its 0.5 s show delay has hardly begun, so
    // the hand is still hidden when kPlay arrives.
    world.Step();
    // Pressed while the hand is still hidden: the step is done and its hand never shows.
    Press(kPlay);
    world.Advance(1.0f);
    EXPECT_FALSE(HandShown(0, 3));
    EXPECT_EQ(Status(0, true), "true");
    // Only the flag is written here: this manager has no tutorial 1 to run.
    EXPECT_EQ(Status(1, false), "true") << "finishing 0 starts 1";
    EXPECT_TRUE(world.Logged("Horey, All Tutorials Steps Are completed"));
}

TEST_F(MenuTutorialTest, AGapInTheOrdersEndsTheTutorial) {
    // The next step is the one whose order is exactly one higher. After 2 that would be 3, which
    // does not exist, so the tutorial is complete and order 4 is never reached.
    auto& manager = Build({{0, false, {{1, kDaily}, {2, kSpin}, {4, kPlay}}}});
    world.Step();
    manager.Initialize(0);
    world.Step();
    Press(kDaily);
    world.Step();
    Press(kSpin);
    world.Step();
    EXPECT_EQ(Status(0, true), "true");
    // Twice the show delay, so a fourth hand that was merely waiting would have appeared by now.
    world.Advance(1.0f);
    EXPECT_FALSE(HandShown(0, 4));
}

TEST_F(MenuTutorialTest, SelectionByLevelAndByTutorial) {
    struct Case {
        const char* name;
        bool levelWise;
        int level;
        std::vector<std::pair<int, std::string>> stored;  // tutorial n started ("s") / completed ("c")
        std::vector<int> running;                         // tutorials whose first hand shows
    };
    // Level-wise, the level picks the tutorial of that number: level 1 runs tutorial 1 though 0
    // was never done, and level 0 runs nothing once 0 is done. Tutorial-wise, stored progress
    // decides: with 0 completed, tutorial 1 runs although the level is 0.
    const std::vector<Case> cases = {
        {"level-wise, fresh", true, 0, {}, {0}},
        {"level-wise, 0 done", true, 0, {{0, "c"}}, {}},
        {"level-wise, level 1", true, 1, {}, {1}},
        {"tutorial-wise, fresh", false, 0, {}, {0}},
        {"tutorial-wise, 0 done", false, 0, {{0, "c"}, {1, "s"}}, {1}},
        // A tutorial after one marked not to show never runs, whatever its number.
        {"behind a hidden one", true, 2, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so flags left by the case before would change which tutorial
        // is picked.
        PlayerPrefs::DeleteAll();
        for (auto& [n, what] : c.stored)
            PlayerPrefs::SetString(
                what == "c" ? PrefKeys::TutorialCompleted(n) : PrefKeys::TutorialStarted(n), "true");
        SceneManager::RegisterScene(c.name, [] {});
        // Loading a fresh scene clears away the previous case's objects. Otherwise HandShown could
        // find an old hand with the same name.
        world.LoadScene(c.name);
        auto& manager = Build({{0, false, {{1, kDaily}}},
                               {1, false, {{1, kSpin}}},
                               {7, true, {{1, kPlay}}},
                               {2, false, {{1, kPlay}}}},
                              c.levelWise, 0.0f);
        world.Step();
        manager.Initialize(c.level);
        // The show delay is 0 in these cases, so one step is enough for the first hand to appear.
        world.Step();
        std::vector<int> running;
        for (int n : {0, 1, 2, 7})
            if (HandShown(n, 1)) running.push_back(n);
        EXPECT_EQ(running, c.running);
    }
}

TEST_F(MenuTutorialTest, SkipIsSafeWithoutARunningStepAndAfterTheMenuIsGone) {
    // Nothing started yet.
    UITutorialManager::StopAndCompleteCurrentTutorial();
    auto& manager = Build({{0, false, {{1, kDaily}}}});
    world.Step();
    manager.Initialize(0);
    world.Advance(1.0f);
    ASSERT_TRUE(HandShown(0, 1));
    UITutorialManager::StopAndCompleteCurrentTutorial();
    // Checked without a world step: the skip hides the hand and stores the completion within the
    // call itself.
    EXPECT_FALSE(HandShown(0, 1));
    EXPECT_EQ(Status(0, true), "true");
    // The first skip has logged the completion line already, and the check below would find that
    // one.
    Debug::ClearCaptured();
    // Skipped again: no running step, already completed, nothing happens.
    UITutorialManager::StopAndCompleteCurrentTutorial();
    EXPECT_FALSE(world.Logged("Horey, All Tutorials Steps Are completed"));
    // The menu scene goes: the kept tutorial reads as gone.
    SceneManager::RegisterScene("Elsewhere", [] {});
    world.LoadScene("Elsewhere");
    world.Step();
    EXPECT_FALSE(UITutorialManager::_currentUITutorial);
    UITutorialManager::StopAndCompleteCurrentTutorial();
}

TEST_F(MenuTutorialTest, ProgressSurvivesARestartOfTheStore) {
    const auto file = world.dataDir() / "tutorial-prefs.sqlite";
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file));
    SceneManager::RegisterScene("Menu", [] {});
    world.LoadScene("Menu");
    // A pointer, because it is set to a second manager further down and a reference cannot be
    // rebound.
    auto* manager = &Build({{0, false, {{1, kDaily}, {2, kSpin}}}, {1, false, {{1, kPlay}}}}, false, 0.0f);
    world.Step();
    manager->Initialize(0);
    world.Step();
    Press(kDaily);
    world.Step();
    Press(kSpin);
    world.Step();
    ASSERT_EQ(Status(0, true), "true");

    // The app closes and opens again: a new store on the same file, the menu built anew.
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file));
    world.LoadScene("Menu");
    manager = &Build({{0, false, {{1, kDaily}, {2, kSpin}}}, {1, false, {{1, kPlay}}}}, false, 0.0f);
    world.Step();
    // The level is still 0, but tutorial-wise selection passes over 0, which the file has as
    // completed, and goes on to 1.
    manager->Initialize(0);
    world.Step();
    EXPECT_FALSE(HandShown(0, 1)) << "a finished tutorial never shows again";
    EXPECT_TRUE(HandShown(1, 1)) << "the next one takes over";
}

}  // namespace
