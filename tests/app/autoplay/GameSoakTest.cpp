// A long seeded run of the whole game in one process, as a player goes: boot, splash, the tutorial level
// the first launch asks for, the menu, a level, back to the menu, the next level... The player comes back
// a day later after every level, so the daily reward moves on too. Nothing may log an error, the game must
// be back at the menu after every level, the balances never go below zero and every won level moves its
// progress on. A build without the tutorial scene gets from the splash to the menu all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Scenes/LaunchScenes.h"
#include "Scenes/Level/LevelScene.h"
#include "Scenes/Menu/MainMenuScene.h"
#include "Scenes/Prefabs.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/Menu/LevelUnlocked.h"
#include "Scripts/PrefKeys.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Calendar.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

// Fewer levels where every frame costs many times more (the sanitizer build, unoptimised builds).
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kLevels = 4;
#else
constexpr int kLevels = 16;
#endif
// The soda mode's levels: its files under assets/levels/soda.
int SodaLevels() {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(WC_SOURCE_ROOT) / "assets" / "levels" / "soda", ec))
        count += entry.path().extension() == ".json" ? 1 : 0;
    return count;
}

int Count(const std::vector<std::string>& actions, std::string_view prefix) {
    return static_cast<int>(std::count_if(actions.begin(), actions.end(),
                                          [&](const std::string& a) { return a.rfind(prefix, 0) == 0; }));
}

struct SoakRun {
    std::vector<LevelReport> reports;
    std::vector<std::string> actions;
    std::vector<std::string> errors;
    std::string lastScene;
    int visits = 0, stalls = 0, unlockedModes = 0;
    int lowestCoins = 0, lowestGems = 0;
    int sodaWins = 0, sodaProgress = 0, sodaWinsStored = 0, tutorialWon = 0;
    bool done = false;
    float gameSeconds = 0;
    double wallSeconds = 0;
};

// The game's scenes without the tutorial level.
void RegisterAllButTheTutorial() {
    Scenes::RegisterPrefabs();
    SceneManager::RegisterScene("Boot", Scenes::BuildBoot);
    SceneManager::RegisterScene("Splash", Scenes::BuildSplash);
    SceneManager::RegisterScene("MainMenu", Scenes::BuildMainMenu);
    SceneManager::RegisterScene("SodaCollection", Scenes::BuildSodaCollection);
}

SoakRun PlayTheGame(std::uint64_t seed, int levels, void (*registerScenes)()) {
    const auto start = std::chrono::steady_clock::now();
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world({.seed = seed, .manualSdkDelivery = false});
    Calendar::SetToday(*Date::FromYmd(2026, 5, 4));
    sdk::Sandbox::Current().LoadSettings();
    registerScenes();

    AutoPlaySessionOptions options;
    options.scene.clear();
    options.levels = levels;
    options.player.seed = seed;
    options.menu.seed = seed;
    AutoPlaySession session(options);
    SoakRun run;
    session.player().onLevelEnded = [&](const LevelReport& r) {
        if (r.won() && r.scene == "SodaCollection") ++run.sodaWins;
        Calendar::MoveDays(1);
    };
    run.lowestCoins = Currency::Coins();
    run.lowestGems = Currency::Gems();
    const long maxFrames = static_cast<long>(levels) * 60 * 60 * 12;
    for (long frame = 0; frame < maxFrames && session.BeforeFrame(); ++frame) {
        world.Step();
        run.lowestCoins = std::min(run.lowestCoins, Currency::Coins());
        run.lowestGems = std::min(run.lowestGems, Currency::Gems());
    }
    run.done = session.done();
    run.reports = session.reports();
    run.actions = session.menu().actions();
    run.visits = session.menu().visits();
    run.stalls = session.stalls();
    run.lastScene = SceneManager::GetActiveScene().name();
    for (int mode = 2; mode <= 4; ++mode) run.unlockedModes += LevelUnlocked::IsUnlocked(mode) ? 1 : 0;
    run.sodaProgress = PlayerPrefs::GetInt(PrefKeys::Soda, 0);
    run.sodaWinsStored = PlayerPrefs::GetInt(PrefKeys::lvl1win, 0);
    run.tutorialWon = PlayerPrefs::GetInt(PrefKeys::isTutorialCompleted, 0);
    for (const LogLine& line : Debug::Captured())
        if (line.level == LogLevel::Error) run.errors.push_back(line.text);
    run.gameSeconds = Time::time();
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const LevelReport& r : run.reports) std::printf("%s\n", r.Line().c_str());
    for (const std::string& a : run.actions) std::printf("  menu: %s\n", a.c_str());
    std::printf("%d levels, %d menu visits, %d modes unlocked, %.0f s of game time in %.1f s of wall time\n",
                static_cast<int>(run.reports.size()), run.visits, run.unlockedModes, run.gameSeconds,
                run.wallSeconds);
    ::testing::Test::RecordProperty("levels", static_cast<int>(run.reports.size()));
    ::testing::Test::RecordProperty("gameSeconds", static_cast<int>(run.gameSeconds));
    ::testing::Test::RecordProperty("wallMilliseconds", static_cast<int>(run.wallSeconds * 1000));
    return run;
}

// What holds for every run: all levels played without an error or a stall, each one left for the menu,
// the balances never below zero, each soda win stored and the progress moved on to the mode's end.
void ExpectASoundRun(const SoakRun& run, int levels) {
    ASSERT_TRUE(run.done) << "the run did not get through its levels";
    EXPECT_EQ(static_cast<int>(run.reports.size()), levels);
    for (const std::string& e : run.errors) ADD_FAILURE() << "error logged: " << e;
    EXPECT_EQ(run.stalls, 0);
    EXPECT_EQ(run.lastScene, "MainMenu") << "the last level did not lead back to the menu";
    for (const LevelReport& r : run.reports)
        EXPECT_TRUE(r.won() || r.outcome == "caught" || r.outcome == "time up") << r.Line();
    EXPECT_EQ(Count(run.actions, "profile name given"), 1) << "the first menu asks for a name";
    EXPECT_GE(Count(run.actions, "daily reward day "), 1);
    EXPECT_GE(run.lowestCoins, 0);
    EXPECT_GE(run.lowestGems, 0);
    EXPECT_EQ(run.sodaWinsStored, run.sodaWins);
    EXPECT_EQ(run.sodaProgress, std::min(run.sodaWins, SodaLevels()));
}

TEST(GameSoak, FirstLaunchPlaysTheTutorialThenLevelAfterLevelFromTheMenu) {
    const SoakRun run = PlayTheGame(2026, kLevels, Scenes::RegisterAll);
    ExpectASoundRun(run, kLevels);
    ASSERT_FALSE(run.reports.empty());
    EXPECT_EQ(run.reports.front().scene, "Tutorial") << "the first launch asks for the tutorial";
    EXPECT_EQ(run.tutorialWon, run.reports.front().won() ? 1 : 0);
    // Every later level was started from a menu visit, in a mode the menu offers.
    EXPECT_EQ(run.visits, kLevels - 1);
    EXPECT_EQ(Count(run.actions, "started "), kLevels - 1);
    for (std::size_t i = 1; i < run.reports.size(); ++i)
        EXPECT_NE(run.reports[i].scene, "Tutorial") << run.reports[i].Line();
    if (kLevels >= 16) {
        EXPECT_GE(Count(run.actions, "free spin") + Count(run.actions, "spin for a video"), 2);
        EXPECT_GE(Count(run.actions, "wheel result "), 2);
        EXPECT_GE(Count(run.actions, "shape "), 1);
        EXPECT_GE(Count(run.actions, "video towards mode "), 2);
        EXPECT_GE(Count(run.actions, "daily reward day 7"), 1) << "a week of visits, one a day";
    }
}

TEST(GameSoak, WithoutTheTutorialSceneTheSplashLeadsToTheMenu) {
    constexpr int kShortRun = 3;
    const SoakRun run = PlayTheGame(77, kShortRun, RegisterAllButTheTutorial);
    ExpectASoundRun(run, kShortRun);
    EXPECT_EQ(run.tutorialWon, 0);
    EXPECT_EQ(run.visits, kShortRun + 0) << "each level started from the menu";
    EXPECT_EQ(Count(run.actions, "started "), kShortRun);
    for (const LevelReport& r : run.reports) EXPECT_NE(r.scene, "Tutorial");
}

TEST(GameSoak, AStopNothingMovesOnIsLeftForTheMenu) {
    // A "level" with nothing to play and no way out: the run would end there.
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world({.seed = 5, .manualSdkDelivery = false});
    sdk::Sandbox::Current().LoadSettings();
    Scenes::RegisterPrefabs();
    SceneManager::RegisterScene("Boot", Scenes::BuildBoot);
    SceneManager::RegisterScene("Splash", Scenes::BuildSplash);
    SceneManager::RegisterScene("MainMenu", Scenes::BuildMainMenu);
    SceneManager::RegisterScene("SodaCollection", [] { GameObject::Create("Nothing"); });
    AutoPlaySessionOptions options;
    options.scene.clear();
    options.levels = 0;
    options.stallSeconds = 30;
    AutoPlaySession session(options);
    bool reachedTheLevel = false;
    for (int frame = 0; frame < 60 * 240 && session.menu().visits() < 2; ++frame) {
        ASSERT_TRUE(session.BeforeFrame());
        world.Step();
        reachedTheLevel |= SceneManager::GetActiveScene().name() == "SodaCollection";
    }
    EXPECT_TRUE(reachedTheLevel);
    EXPECT_EQ(session.stalls(), 1);
    EXPECT_EQ(session.menu().visits(), 2) << "the menu's player went on in the menu loaded again";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_TRUE(session.reports().empty());
}

}  // namespace
