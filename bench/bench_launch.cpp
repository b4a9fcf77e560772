// Launch to menu, headless: a fresh install's store (only the tutorial level marked as won, so the splash
// leads to the menu; a third case goes to the tutorial level as a truly fresh install does) from the first
// frame of "Boot" through "Splash" to the first frame of "MainMenu", stepped at 60 frames a second with the
// simulated networks answering on their own. Target: the whole launch (about 11 s of game time online, 8 s
// offline) in at most 1 s of wall time. "game_s" is the game time the launch took, "frames" the frames
// stepped.
#include <benchmark/benchmark.h>

#include "Scenes/SceneCatalog.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"

namespace {

void Launch(benchmark::State& state, bool online, bool tutorialWon = true) {
    const char* target = tutorialWon ? "MainMenu" : "Tutorial";
    double gameSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        platform::TestWorld world({.seed = 7, .manualSdkDelivery = false, .online = online});
        Scenes::RegisterAll();
        if (tutorialWon) platform::PlayerPrefs::SetInt("isTutorialCompleted", 1);
        world.LoadScene("Boot");
        long n = 0;
        while (platform::SceneManager::GetActiveScene().name() != target && n < 60 * 60) {
            world.Step();
            ++n;
        }
        world.Step();  // the scene's first frame
        gameSeconds = platform::Time::time();
        frames = n + 1;
        if (platform::SceneManager::GetActiveScene().name() != target)
            state.SkipWithError("never reached its scene");
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["frames"] = static_cast<double>(frames);
}

void BM_LaunchToMenuOnline(benchmark::State& state) {
    Launch(state, true);
}
void BM_LaunchToMenuOffline(benchmark::State& state) {
    Launch(state, false);
}
// A truly fresh store: the splash leads to the tutorial level instead (its scene build included).
void BM_LaunchToTutorialFreshInstall(benchmark::State& state) {
    Launch(state, true, false);
}

}  // namespace

BENCHMARK(BM_LaunchToMenuOnline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchToMenuOffline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchToTutorialFreshInstall)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
