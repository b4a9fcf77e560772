// Loading a level scene: reading its mode's level files, building the scene (a light entry per level, the
// child, HUD and panels), then the first frame, in which the chosen level's content is built, its nav
// mesh baked, the pickups spawned and the actors woken. One iteration is one load plus that first frame;
// the target is 50 ms. Each mode's first level and its heaviest (the last: most bots, pickups and
// catchers) are measured, and the tutorial.
//   BM_FirstLoadOfTheProcess  the process's first level load after the splash and the menu, the heaviest
//                      soda level's (code and data cold): wall_ms, cpu_ms;
//   BM_LevelLoad       wall_p50_ms and cpu_p50_ms: the medians of the iterations' wall-clock and thread
//                      CPU times (the load runs on the main thread alone); first_ms: the first iteration;
//   BM_LevelFilesRead  reading and checking one mode's level files (part of every load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Scenes/Levels/LevelLoader.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

struct Mode {
    const char* scene;
    const char* folder;
    const char* progressKey;
    int levels;
};
constexpr Mode kModes[] = {
    {"SodaCollection", "soda", "Soda", 10}, {"Parkour", "parkour", "Parkour", 10},
    {"Beach", "beach", "Beach", 5},         {"Valentine", "valentine", "Valentine", 5},
    {"Tutorial", "tutorial", "Soda", 1},
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The first level load of the process, as a returning player meets it: the app has run its first scene,
// the splash (which makes the level scenes' sounds, once per process) and the main menu, then loads the
// heaviest soda level. Registered first, so it runs first unless a filter leaves it out.
void BM_FirstLoadOfTheProcess(benchmark::State& state) {
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world;
    Scenes::RegisterAll();
    for (const char* before : {"Boot", "Splash", "MainMenu"}) {
        SceneManager::LoadScene(before);
        world.Step(3);
    }
    for (auto _ : state) {
        PlayerPrefs::SetInt(kModes[0].progressKey, kModes[0].levels - 1);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        SceneManager::LoadScene(kModes[0].scene);
        world.Step();
        world.Step();
        state.counters["cpu_ms"] = ThreadCpuMs() - cpuStart;
        state.counters["wall_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!LevelManager::instance || LevelManager::instance->currentLevel != kModes[0].levels)
            state.SkipWithError("the level did not load");
    }
    state.SetLabel("SodaCollection heaviest, first after the menu");
}
BENCHMARK(BM_FirstLoadOfTheProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

// Args: the mode (kModes), and 0 for its first level, 1 for its heaviest.
void BM_LevelLoad(benchmark::State& state) {
    const Mode& mode = kModes[state.range(0)];
    const int level = state.range(1) == 0 ? 0 : mode.levels - 1;
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world;
    Scenes::RegisterAll();
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        PlayerPrefs::SetInt(mode.progressKey, level);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        SceneManager::LoadScene(mode.scene);
        world.Step();  // the load at the end of this frame
        world.Step();  // the first frame: build the chosen level, bake, spawn, wake
        cpu.push_back(ThreadCpuMs() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const LevelManager* manager = LevelManager::instance.get();
        if (!NavMesh::HasData() || !manager || !manager->activeLevel() || manager->currentLevel != level + 1)
            state.SkipWithError("the level did not load");
    }
    state.SetLabel(std::string(mode.scene) + (state.range(1) == 0 ? " first" : " heaviest"));
    state.counters["wall_p50_ms"] = Median(wall);
    state.counters["cpu_p50_ms"] = Median(cpu);
    if (!wall.empty()) state.counters["first_ms"] = wall.front();
    state.counters["level"] = level + 1;
}
BENCHMARK(BM_LevelLoad)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_LevelFilesRead(benchmark::State& state) {
    const Mode& mode = kModes[state.range(0)];
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world;
    std::size_t read = 0;
    for (auto _ : state) read = Scenes::LevelLoader::LoadMode(mode.folder).size();
    state.SetLabel(mode.folder);
    state.counters["files"] = static_cast<double>(read);
}
BENCHMARK(BM_LevelFilesRead)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
