// The level's flow on a small level scene: timers, win, catch, time up, pause, loss and the saved progress.
// The scene is the real level scene built from one small test level (no bots; the seeker stands in a far
// corner), so each case drives the controllers through their events and buttons.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/Level/LevelScene.h"
#include "Scenes/Levels/LevelLoader.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/PausePanel.h"
#include "Scripts/GamePlayScripts/PushCommode.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

Scenes::LevelData TestLevel(int goal, float playTime, float warmUp = 3) {
    nlohmann::json doc = nlohmann::json::parse(R"({
      "name": "Flow", "goal": 2, "playTime": 30, "warmUpTime": 3,
      "spawn": {"position": [-4, 0, -4]}, "submitPoint": [4, 0, -4],
      "floors": [{"center": [0, -0.25, 0], "size": [12, 0.5, 12]}],
      "interestPoints": [[-3, 0, 3], [3, 0, 3]],
      "seeker": {"route": [[5, 0, 5]], "speed": 1}
    })");
    doc["goal"] = goal;
    doc["playTime"] = playTime;
    doc["warmUpTime"] = warmUp;
    return *Scenes::LevelLoader::LoadText(doc.dump(), "flow.json");
}

struct Flow : ::testing::Test {
    std::optional<TestWorld> worldSlot{std::in_place};  // one engine per case: a table resets it
    TestWorld& W() { return *worldSlot; }
    int wins = 0, timeUps = 0;
    Action countWin{Unowned([this] { ++wins; })};
    Action countTimeUp{Unowned([this] { ++timeUps; })};
    int levels = 3;

    // Builds the scene with `levels` copies of the test level and runs its first frame.
    void Reset() {
        worldSlot.reset();
        worldSlot.emplace();
        wins = timeUps = 0;
    }
    void Build(int goal = 2, float playTime = 30, float warmUp = 3) {
        std::vector<Scenes::LevelData> data(static_cast<std::size_t>(levels),
                                            TestLevel(goal, playTime, warmUp));
        SceneManager::RegisterScene("Flow", [data] { Scenes::BuildLevelScene({}, data); });
        W().LoadScene("Flow");
        HybridAdManager::Instance()->debug = true;  // its lines count the interstitial requests
        W().Step();
        LEvelInfo::onLevelCompleted += countWin;
        GameTimeStart::onGameTimerCompleted += countTimeUp;
    }
    std::string Label(const char* name) { return GameObject::Find(name)->GetComponent<Text>()->plainText(); }
    LEvelInfo& Info() { return *LevelManager::instance->activeLevel()->GetComponent<LEvelInfo>(); }
    GameTimeStart& Timer() { return *FindObjectOfType<GameTimeStart>(); }
    int Interstitials() {
        return W().CountLogged("No Interstitial Found and Called.") +
               W().CountLogged("Interstitial Hi Show Called.") + W().CountLogged("Interstitial Show Called.");
    }
    void StartPlay() {
        ASSERT_TRUE(W().AdvanceUntil([] { return LevelPlayState::IsPlaying(); }, 12));
    }
    void Catch() {
        if (LevelPlayState::TryBeginCatch()) FieldOfView::onTriggerFieldOfViewPlayer.Raise();
    }
    void Deliver(int n) {
        for (int i = 0; i < n; ++i) PickUpCollector::onCollectedCans.Raise();
    }
};

TEST_F(Flow, WarmUpCountsInRealTimeThenTheHudAndGameClockTakeOver) {
    Build(2, 65, 3);
    EXPECT_EQ(Label("WarmUpText"), "00:03");
    EXPECT_EQ(Label("TimerText"), "01:05");
    Time::SetTimeScale(0);  // warm-up ticks are real time
    W().Advance(2.05f);
    EXPECT_EQ(Label("WarmUpText"), "00:01");
    Time::SetTimeScale(1);
    W().Advance(1.0f);
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Playing);
    EXPECT_EQ(Label("WarmUpText"), "00:00");
    W().Advance(1.05f);
    EXPECT_EQ(Label("TimerText"), "01:04");
}

TEST_F(Flow, OneCountdownEvenWhenPlayIsStartedTwice) {
    Build(2, 60);
    StartPlay();
    Timer().GameBegins();  // a second start (a revival or pause during the warm-up)
    Timer().GameBegins();
    W().Advance(10.05f);
    EXPECT_EQ(Label("TimerText"), "00:50") << "one second per second";
    Timer().TimerStop();
    W().Advance(3);
    EXPECT_EQ(Label("TimerText"), "00:50") << "one stop stops it";
}

TEST_F(Flow, PauseResumesOnlyWhatItStopped) {
    struct Case {
        const char* what;
        std::function<void(Flow&)> before;  // what happens before the pause
        bool resumes;
    } cases[] = {
        {"plain pause", [](Flow&) {}, true},
        {"after a win", [](Flow& f) { f.Deliver(2); }, false},
        {"while caught", [](Flow& f) { f.Catch(); }, false},
        {"after time up", [](Flow& f) { f.W().Advance(31); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Build(2, 30);
        StartPlay();
        W().Advance(2.05f);
        c.before(*this);
        const std::string at = Label("TimerText");
        const int timeUpsBefore = timeUps;
        // The panel's operations: while caught the HUD with the pause button is hidden.
        auto* pause = FindObjectOfType<PausePanel>();
        pause->PausePanelOpen();
        EXPECT_EQ(Time::timeScale(), 0);
        W().Advance(3);
        EXPECT_EQ(Label("TimerText"), at);
        pause->CloseButton();
        EXPECT_EQ(Time::timeScale(), 1);
        W().Advance(2.1f);
        EXPECT_EQ(Label("TimerText") != at, c.resumes) << at << " -> " << Label("TimerText");
        EXPECT_EQ(timeUps, timeUpsBefore) << "closing the pause never reopens the time-up offer";
    }
}

TEST_F(Flow, WarmUpEndingUnderAnOpenPauseStartsTheClockOnlyWhenItCloses) {
    Build(2, 30, 3);
    auto* pause = FindObjectOfType<PausePanel>();
    pause->PausePanelOpen();
    W().Advance(4);  // the warm-up counts on in real time and ends under the pause
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Playing);
    EXPECT_EQ(Label("TimerText"), "00:30");
    W().Advance(2);
    EXPECT_EQ(Label("TimerText"), "00:30") << "no clock while paused";
    pause->CloseButton();
    W().Advance(1.05f);
    EXPECT_EQ(Label("TimerText"), "00:29");
}

TEST_F(Flow, FractionalPlayTimeStopsAtZeroAndTimeUpIsRaisedOnce) {
    Build(2, 10.5f);
    StartPlay();
    W().Advance(12);
    EXPECT_EQ(Label("TimerText"), "00:00");
    EXPECT_EQ(Timer().timer, 0);
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::TimeUp);
    Catch();  // the seeker's volume after time up: no catch
    W().Advance(4);
    EXPECT_FALSE(FindObjectOfType<YourSurvivalScript>()->offerPending());
}

TEST_F(Flow, GoalLabelMayReadOnePastTheGoalButTheWinIsRaisedOnce) {
    Build(5);
    StartPlay();
    const char* labels[] = {"1 / 5", "2 / 5", "3 / 5", "4 / 5", "5 / 5", "6 / 5", "6 / 5"};
    for (int i = 0; i < 7; ++i) {
        Deliver(1);
        EXPECT_EQ(Label("GoalLabel"), labels[i]) << "delivery " << i + 1;
        EXPECT_EQ(wins, i >= 4 ? 1 : 0) << "delivery " << i + 1;
    }
    PushCommode::onCommodeDown.Raise();  // a push after the goal does not win again
    W().Advance(8);
    EXPECT_EQ(wins, 1);
}

TEST_F(Flow, WinSavesProgressAtOnceAndShowsThePanelFourSecondsLater) {
    Build(2);
    PlayerPrefs::SetInt(PrefKeys::Soda, 0);
    StartPlay();
    const int before = Interstitials();
    Deliver(2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1win, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::isRateUsOnce, 0), 1);
    W().Advance(1.05f);
    EXPECT_TRUE(GameObject::Find("LevelCompleteBanner")) << "banner at 1 s";
    EXPECT_EQ(Interstitials(), before);
    W().Advance(3.0f);
    EXPECT_EQ(Interstitials(), before + 1) << "interstitial with the panel at 4 s";
    // Home through the pause in those seconds keeps the win (it was saved already).
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 1);
    Catch();  // no catch after a win
    W().Advance(4);
    EXPECT_FALSE(FindObjectOfType<YourSurvivalScript>()->offerPending());
}

TEST_F(Flow, TwoCatchersGiveOneOfferAndAWarmUpCatchIsIgnored) {
    Build(2);
    Catch();  // during the warm-up
    FieldOfView::onTriggerFieldOfViewPlayer.Raise();
    W().Advance(0.5f);
    EXPECT_FALSE(FindObjectOfType<YourSurvivalScript>()->offerPending());
    StartPlay();
    const int before = Interstitials();
    Catch();
    FieldOfView::onTriggerFieldOfViewPlayer.Raise();  // a catcher that did not ask first
    AligatorMovement::onTriggerPlayer.Raise();
    W().Advance(3.2f);
    EXPECT_EQ(Interstitials(), before + 1) << "one catch, one interstitial";
}

TEST_F(Flow, ABotReachingTheGoalWhileTheChildWaitsForTheOfferWinsAndWithdrawsIt) {
    Build(2);
    StartPlay();
    Catch();
    Deliver(2);
    EXPECT_EQ(wins, 1);
    W().Advance(3.5f);
    EXPECT_FALSE(FindObjectOfType<YourSurvivalScript>()->offerPending());
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Won);
}

TEST_F(Flow, ABotWinningDuringTheTimeUpOfferClosesItAndNoLossFollows) {
    Build(2, 10);
    StartPlay();
    W().Advance(10.2f);
    ASSERT_EQ(LevelPlayState::phase(), LevelPhase::TimeUp);
    Deliver(2);
    EXPECT_EQ(wins, 1);
    W().Advance(2.6f);
    EXPECT_FALSE(W().Click("TimeUpNoThanks")) << "the offer closed with the win";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1lose, 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1win, 0), 1);
}

TEST_F(Flow, DecliningTheRevivalCountsOneLossAndLeavesTheControlsHidden) {
    Build(2);
    StartPlay();
    Catch();
    W().Advance(6.5f);
    ASSERT_TRUE(W().Click("SurvivalNoThanks"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1lose, 0), 1);
    EXPECT_TRUE(W().Logged("LevelFAiled"));
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Over);
    EXPECT_FALSE(W().Click("PauseButton")) << "the HUD stays hidden after the catch";
    W().Advance(2.5f);
    ASSERT_TRUE(W().Click("FailedNoThanks"));
    EXPECT_FALSE(W().Click("FailedNoThanks")) << "leaving is asked once";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl1lose, 0), 1);
}

TEST_F(Flow, TutorialGrantsExtraTimeAndRevivalWithoutAVideo) {
    std::vector<Scenes::LevelData> data{TestLevel(2, 10)};
    SceneManager::RegisterScene("Tut", [data] { Scenes::BuildLevelScene({.isTutorial = true}, data); });
    W().LoadScene("Tut");
    W().Step();
    StartPlay();
    W().Advance(10.2f);
    ASSERT_EQ(LevelPlayState::phase(), LevelPhase::TimeUp);
    W().Advance(2.6f);
    ASSERT_TRUE(W().Click("AddTimeButton"));
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Playing);
    EXPECT_EQ(Label("TimerText"), "00:20");
    Catch();
    W().Advance(4.2f);
    ASSERT_TRUE(W().Click("SurviveButton"));
    EXPECT_EQ(LevelPlayState::phase(), LevelPhase::Playing);
    EXPECT_FALSE(GameObject::Find("NoVideoPopup"));
}

TEST_F(Flow, LevelChoiceFromStoredProgress) {
    struct Case {
        int stored;  // -1000: absent
        const char* level;
        int currentLevel;
        bool replay;
        bool logged;
    } cases[] = {
        {-1000, "Level_1", 1, false, false},
        {1, "Level_2", 2, false, false},
        {3, "Level_3", 3, true, false},
        {-4, "Level_1", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reset();
        if (c.stored != -1000) PlayerPrefs::SetInt(PrefKeys::Soda, c.stored);
        Build();
        EXPECT_EQ(LevelManager::instance->activeLevel()->name, c.level);
        EXPECT_EQ(LevelManager::instance->currentLevel, c.currentLevel);
        EXPECT_EQ(LevelManager::instance->replayingFinishedMode(), c.replay);
        EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::ModeName, ""), "SodaCollection");
        EXPECT_EQ(W().CountLogged("LevelManager: stored progress \"Soda\" = -4 is below 0; playing level 1"),
                  c.logged ? 1 : 0);
        int active = 0;
        for (auto& level : LevelManager::instance->levels) active += level->activeSelf();
        EXPECT_EQ(active, 1) << "exactly one level plays";
    }
}

TEST_F(Flow, MusicAndSoundSwitchesReadAnythingButZeroAsOff) {
    struct Case {
        int stored;
        bool onAtStart;
        int afterPress;
    } cases[] = {{0, true, 1}, {1, false, 0}, {7, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reset();
        PlayerPrefs::SetInt(PrefKeys::Music, c.stored);
        PlayerPrefs::SetInt(PrefKeys::Sound, c.stored);
        Build();
        auto* pause = FindObjectOfType<PausePanel>();
        EXPECT_EQ(pause->bgMusic->activeSelf(), c.onAtStart);
        EXPECT_EQ(pause->AmAudioSource->enabled(), c.onAtStart);
        pause->MusicButton();
        pause->SoundButton();
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Music, -9), c.afterPress);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound, -9), c.afterPress);
        EXPECT_EQ(pause->bgMusic->activeSelf(), !c.onAtStart);
    }
}

TEST_F(Flow, PauseOpenedTwiceAsksForOneInterstitialAndRestartRunsAtFullSpeed) {
    Build();
    StartPlay();
    const int before = Interstitials();
    auto* pause = FindObjectOfType<PausePanel>();
    pause->PausePanelOpen();
    pause->PausePanelOpen();
    EXPECT_EQ(Interstitials(), before + 1);
    pause->Restart();
    W().Step();  // the reload at the end of this frame
    W().Step();  // the new scene's first frame
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Label("WarmUpText"), "00:03");
}

}  // namespace
