// The small pieces of a level: the timer text, the play phase, the level manager without a mode or
// levels, and the HUD and tutorial cues (jump hint, focus pull, panel tween replays, facing labels).
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/GamePlayScripts/GameControlsEnableDisable.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/TextRotation.h"
#include "Scripts/GamePlayScripts/TimerText.h"
#include "Scripts/GamePlayScripts/TweenAnimationUI.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/Tutorial/FocusAndMoveBack.h"
#include "Scripts/Tutorial/JumpButtonTutorial.h"
#include "Scripts/Tutorial/TutorialLevelInfo.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/TweenAnimation.h"

using namespace platform;

namespace {

// Most of these checks need only one small part of a level, built in its own world, and the timer
// text needs no world at all. The timer and the play phase are tested with tables of cases. The
// level manager makes its choice by the time its builder returns, so those tests read the result
// without a step. The cues are driven by raising a static event, showing a view or stepping once,
// and are then judged by active flags and transforms.
TEST(TimerText, TwoDigitMinutesAndSecondsNeverNegative) {
    // Fractions are cut off and not rounded, so 59.9 gives 00:59. Negative values and NaN become
    // 00:00. 5999 is 99 * 60 + 59, the longest time that fits two digits of minutes.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{65, "01:05"},    {0, "00:00"},   {59.9f, "00:59"}, {600, "10:00"}, {0.5f, "00:00"},
                 {-0.5f, "00:00"}, {-61, "00:00"}, {NAN, "00:00"},   {5999, "99:59"}};
    for (const Case& c : cases) EXPECT_EQ(FormatTimerText(c.seconds), c.text) << c.seconds;
}

TEST(LevelPlayState, CatchesAndWinsOnlyWherePlayAllowsThem) {
    TestWorld world;
    // Catches and wins follow different rules: after a catch or when time is up no new catch
    // counts, but a win still does.
    struct Case {
        LevelPhase phase;
        bool catchCounts;
        bool winCounts;
    } cases[] = {
        {LevelPhase::Free, true, true},    {LevelPhase::WarmUp, false, false},
        {LevelPhase::Playing, true, true}, {LevelPhase::Caught, false, true},
        {LevelPhase::TimeUp, false, true}, {LevelPhase::Won, false, false},
        {LevelPhase::Over, false, false},
    };
    for (const Case& c : cases) {
        LevelPlayState::Set(c.phase);
        EXPECT_EQ(LevelPlayState::TryBeginCatch(), c.catchCounts) << LevelPlayState::Name(c.phase);
        // The phase is set again because an accepted catch changes it; the win would otherwise be
        // tried from Caught and not from the phase in the table.
        LevelPlayState::Set(c.phase);
        EXPECT_EQ(LevelPlayState::TryBeginWin(), c.winCounts) << LevelPlayState::Name(c.phase);
        // Free is left out because a win is accepted there without this test claiming that the
        // phase becomes Won.
        if (c.winCounts && c.phase != LevelPhase::Free) {
            EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Won);
        }
    }
    LevelPlayState::Set(LevelPhase::Playing);
    EXPECT_TRUE(LevelPlayState::TryBeginCatch());
    EXPECT_FALSE(LevelPlayState::TryBeginCatch()) << "one catch until it is resolved";
}

struct Manager : ::testing::Test {
    TestWorld world;
    // The flags and levels are filled in after the component is added, so the manager can only use
    // them once the BuildScope closes. When this returns, the level has been chosen.
    LevelManager* Make(int levels, bool soda, bool tutorial) {
        BuildScope scope;
        auto& manager = GameObject::Create("LevelManager").AddComponent<LevelManager>();
        manager.soda = soda;
        manager.isTutorial = tutorial;
        for (int i = 0; i < levels; ++i) {
            auto& level = GameObject::Create("Level_" + std::to_string(i + 1));
            // Levels start switched off, so Active counts only those the manager switched on.
            level.SetActive(false);
            manager.levels.push_back(&level);
        }
        return &manager;
    }
    int Active(LevelManager* m) {
        int n = 0;
        for (auto& l : m->levels) n += l->activeSelf();
        return n;
    }
};

TEST_F(Manager, NoModeFlagPlaysARandomLevelAndLogsNothing) {
    LevelManager* m = Make(5, false, false);
    // The choice is random, so the test checks that exactly one level is active and not which one.
    EXPECT_EQ(Active(m), 1);
    EXPECT_EQ(m->currentLevel, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::ModeName));
}

TEST_F(Manager, EmptyLevelListLogsOneLineAndActivatesNothing) {
    LevelManager* m = Make(0, true, false);
    EXPECT_EQ(m->activeLevel(), nullptr);
    int lines = 0;
    for (const auto& line : world.Logs())
        lines +=
            line.text.find("LevelManager: scene \"") == 0 && line.text.ends_with("\" has no levels to play");
    EXPECT_EQ(lines, 1);
}

TEST_F(Manager, TutorialPlaysItsFirstLevelAndLeavesTheModeName) {
    PlayerPrefs::SetString(PrefKeys::ModeName, "Parkour");
    // Both flags are set, and the tutorial takes precedence: the first level is played and the
    // stored mode name is left alone.
    LevelManager* m = Make(3, true, true);
    EXPECT_EQ(m->activeLevel(), m->levels[0].get());
    // The level number counts from 1 while the list counts from 0, so levels[0] is level 1.
    EXPECT_EQ(m->currentLevel, 1);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::ModeName, ""), "Parkour");
}

TEST(Cues, JumpHintShowsUntilTheFirstJump) {
    TestWorld world;
    JumpButtonTutorial* hint = nullptr;
    GameObject* hand = nullptr;
    {
        BuildScope scope;
        auto& hud = GameObject::Create("HUD");
        hand = &GameObject::Create("Hand", &hud.transform());
        // The hand and the text start hidden, so the first step has to be what shows the hint.
        hand->SetActive(false);
        auto& text = GameObject::Create("HintText", &hud.transform()).AddComponent<Text>();
        text.gameObject().SetActive(false);
        hint = &hud.AddComponent<JumpButtonTutorial>();
        hint->jumpButtonTutorial = hand;
        hint->jumpText = &text;
    }
    world.Step();
    EXPECT_TRUE(hand->activeSelf());
    TpsMovement::onJump.Raise();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(hint->jumpText->gameObject().activeSelf());
}

TEST(Cues, FocusPullsTowardTheTargetAtMostFiveUnitsAndTheFirstReportEndsIt) {
    TestWorld world;
    FocusAndMoveBack* focus = nullptr;
    Transform* target = nullptr;
    {
        BuildScope scope;
        auto& cam = GameObject::Create("Cam");
        target = &GameObject::Create("Seeker").transform();
        // The target is 12 units away and the pull is capped at 5, so the focus stops at z 5.
        // Later the target is at 3, inside the cap, and the focus goes all the way to it.
        target->SetPosition({0, 0, 12});
        focus = &GameObject::Create("Focus").AddComponent<FocusAndMoveBack>();
        focus->mainCamera = &cam.transform();
        focus->targetObject = target;
    }
    world.Step();
    PlayerSensor::onEnemyFocus.Raise();
    world.Step();
    EXPECT_TRUE(focus->isFocusing);
    EXPECT_NEAR(focus->transform().position().z, 5, 1e-4f) << "5 units along the way";
    world.Advance(1.0f);
    PlayerSensor::onEnemyFocus.Raise();  // a second report 1 s later
    target->SetPosition({0, 0, 3});
    world.Step();
    EXPECT_NEAR(focus->transform().position().z, 3, 1e-4f) << "at the target when it is within 5";
    // About 2 s have passed since the first report and 1 s since the second. A second report that
    // restarted the time would keep the focus on until about 3 s.
    world.Advance(1.0f);
    EXPECT_FALSE(focus->isFocusing) << "focus ends 2 s after the first report";
}

TEST(Cues, PanelReplaysEachOfItsTweensOnEveryShow) {
    TestWorld world;
    View* view = nullptr;
    Transform *a = nullptr, *b = nullptr;
    {
        BuildScope scope;
        auto& panel = GameObject::Create("Panel");
        panel.AddComponent<CanvasGroup>();
        view = &panel.AddComponent<View>();
        auto& replay = panel.AddComponent<TweenAnimationUI>();
        // The loop goes over the addresses of a and b, so each pass fills one of the outer
        // pointers with its new part.
        for (Transform** t : {&a, &b}) {
            auto& go = GameObject::Create("Part", &panel.transform());
            *t = &go.transform();
            auto& tween = go.AddComponent<TweenAnimation>();
            tween.animationType = TweenAnimationType::Scale;
            tween.endValueV3 = Vector3(2);
            tween.duration = 0.5f;
            // The tweens must not start by themselves, so any growth comes from the panel being
            // shown.
            tween.autoPlay = false;
            replay.tweenAnimation.push_back(&tween);
        }
    }
    world.Step();
    for (int show = 0; show < 2; ++show) {
        // Both parts go back to scale 1 before each show, so reaching 2 the second time proves a
        // replay and not a leftover from the first.
        a->SetLocalScale(Vector3(1));
        b->SetLocalScale(Vector3(1));
        view->Show(0);
        // Slightly longer than the 0.5 s tween, so it has finished.
        world.Advance(0.6f);
        EXPECT_NEAR(a->localScale().x, 2, 1e-3f) << "show " << show;
        EXPECT_NEAR(b->localScale().x, 2, 1e-3f) << "show " << show;
        // Hiding the panel makes the next Show a real change from hidden to shown.
        view->Hide(0);
    }
}

TEST(Cues, LabelFrontFacesTheMainCamera) {
    TestWorld world;
    Transform* label = nullptr;
    {
        BuildScope scope;
        auto& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        // From the label at the origin the camera lies along -z, so a label turned away from it
        // has a forward z of +1.
        cam.transform().SetPosition({0, 0, -10});
        auto& go = GameObject::Create("Name");
        go.transform().SetPosition({0, 0, 0});
        go.AddComponent<TextRotation>();
        label = &go.transform();
    }
    world.Step();
    // Looking at the camera then turned round: its forward points away from the camera.
    EXPECT_NEAR(label->forward().z, 1, 1e-3f);
}

TEST(Cues, TutorialLevelActivatesItsPrompts) {
    TestWorld world;
    GameObject* prompts = nullptr;
    {
        BuildScope scope;
        prompts = &GameObject::Create("Prompts");
        prompts->SetActive(false);
        auto& level = GameObject::Create("Level");
        // The level is off while the component is added and given its prompts, so the reference is
        // already set when the level is switched on.
        level.SetActive(false);
        level.AddComponent<TutorialLevelInfo>().parent = prompts;
        level.SetActive(true);
    }
    EXPECT_TRUE(prompts->activeSelf());
}

}  // namespace
