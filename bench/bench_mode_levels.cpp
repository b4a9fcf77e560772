// Every mode's heaviest level (the last of each mode: most bots, pickups and catchers):
//   BM_ModeLevelLoad   loading its scene with that level plus the first frame (bake, spawn, wake);
//                      the target is 50 ms;
//   BM_ModeLevelFrame  one whole 60 Hz engine frame while the computer player plays it;
//   BM_CheckAllLevels  the winnability check of every shipped level file; the target is 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Scenes/Levels/LevelCheck.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "TimedIterations.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

struct Heaviest {
    const char* scene;
    const char* progressKey;
    int level;  // progress index
};
constexpr Heaviest kModes[] = {
    {"SodaCollection", "Soda", 9}, {"Parkour", "Parkour", 9}, {"Beach", "Beach", 4},
    {"Valentine", "Valentine", 4}, {"Tutorial", "Soda", 0},
};

void BM_ModeLevelLoad(benchmark::State& state) {
    const Heaviest& mode = kModes[state.range(0)];
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world;
    Scenes::RegisterAll();
    state.SetLabel(mode.scene);
    TimeEachIteration(state, [&](int) {
        PlayerPrefs::SetInt(mode.progressKey, mode.level);
        SceneManager::LoadScene(mode.scene);
        world.Step();  // the load at the end of this frame
        world.Step();  // the first frame
        if (!NavMesh::HasData() || !LevelManager::instance || !LevelManager::instance->activeLevel())
            state.SkipWithError("the level did not load");
    });
}
BENCHMARK(BM_ModeLevelLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ModeLevelFrame(benchmark::State& state) {
    const Heaviest& mode = kModes[state.range(0)];
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world({.seed = 7, .frame = 1.0f / 60.0f, .manualSdkDelivery = false});
    sdk::Sandbox::Current().LoadSettings();
    Scenes::RegisterAll();
    PlayerPrefs::SetInt(mode.progressKey, mode.level);
    AutoPlaySessionOptions options;
    options.scene = mode.scene;
    options.levels = 1 << 20;
    options.afterLevelSeconds = 0.5f;
    options.player.seed = 7;
    AutoPlaySession session(options);
    auto frame = [&] {
        session.BeforeFrame();
        world.Step();
    };
    for (int i = 0; i < 60 * 14; ++i) frame();  // boot, load, warm-up
    state.SetLabel(mode.scene);
    TimeEachIteration(state, [&](int) {
        if (session.nextFrameLoads()) {
            state.PauseTiming();
            PlayerPrefs::SetInt(mode.progressKey, mode.level);
            frame();
            frame();
            state.ResumeTiming();
        }
        frame();
    });
}
BENCHMARK(BM_ModeLevelFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60);

void BM_CheckAllLevels(benchmark::State& state) {
    std::filesystem::current_path(WC_SOURCE_ROOT);
    int checked = 0;  // the check makes its own engine per level
    for (auto _ : state) {
        const auto problems = Scenes::LevelCheck::CheckAll(&checked);
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
    }
    state.counters["levels"] = checked;
}
BENCHMARK(BM_CheckAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
