// Every mode's heaviest level (the last of each mode: most bots, pickups and catchers) headless at the
// game's 60 Hz frame, beside its raw twin (bench/RawLevel.h: the same static geometry, triggers, agents
// and targets on Bullet and DetourCrowd alone). Arg: 0 soda, 1 parkour, 2 beach, 3 valentine.
//   BM_ModeLevelRaw         (run first) the raw twin's frame: the physics step at the same 50 Hz fixed
//                           step and the crowd's update each frame;
//   BM_ModeLevelFrame       one whole engine frame while the computer player plays the level (frames of
//                           play only, play_frames of them: not the outcome's panels); ratio: its median
//                           frame over the raw median of the same mode in this run;
//   BM_ModeLevelFrameVsRaw  the two interleaved frame by frame on the engine's own mesh, so both see the
//                           same load on the machine: frame_us and raw_us are their medians over the
//                           frames of play, ratio the one over the other (the target is 1.3);
//   BM_CheckAllLevels       the winnability check of every shipped level file; the target is 2 s.
// The level loads are measured in bench_level_load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "FrameVsRaw.h"
#include "RawLevel.h"
#include "Scenes/Levels/LevelCheck.h"
#include "Scenes/Levels/LevelLoader.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "TimedIterations.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Engine.h"
#include "platform/nav/detail/NavWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

struct Heaviest {
    const char* scene;
    const char* folder;
    const char* progressKey;
    rawlevel::Catchers catchers;
};
constexpr Heaviest kModes[] = {
    {"SodaCollection", "soda", "Soda", rawlevel::Catchers::None},
    {"Parkour", "parkour", "Parkour", rawlevel::Catchers::None},
    {"Beach", "beach", "Beach", rawlevel::Catchers::Alligator},
    {"Valentine", "valentine", "Valentine", rawlevel::Catchers::Valentine},
};

// The mode's last level file, and its progress index.
struct ModeLevel {
    Scenes::LevelData data;
    int index = 0;
};
const ModeLevel& LastLevel(int mode) {
    static std::map<int, ModeLevel> levels;
    if (auto found = levels.find(mode); found != levels.end()) return found->second;
    std::filesystem::current_path(WC_SOURCE_ROOT);
    auto all = Scenes::LevelLoader::LoadMode(kModes[mode].folder);
    ModeLevel level;
    if (!all.empty()) {
        level.index = static_cast<int>(all.size()) - 1;
        level.data = std::move(all.back());
    }
    return levels.emplace(mode, std::move(level)).first->second;
}

std::map<int, std::vector<double>>& RawMedians() {
    static std::map<int, std::vector<double>> medians;
    return medians;
}
double RawMedianMicros(int mode) {
    std::vector<double> m = RawMedians()[mode];
    if (m.empty()) return 0;
    std::sort(m.begin(), m.end());
    return m[m.size() / 2];
}

// The game as the app runs it, at the mode's last level, played by the computer player.
struct Game {
    explicit Game(int mode) : world({.seed = 7, .frame = rawlevel::kFrame, .manualSdkDelivery = false}) {
        std::filesystem::current_path(WC_SOURCE_ROOT);
        sdk::Sandbox::Current().LoadSettings();
        Scenes::RegisterAll();
        key = kModes[mode].progressKey;
        index = LastLevel(mode).index;
        PlayerPrefs::SetInt(key, index);
        AutoPlaySessionOptions options;
        options.scene = kModes[mode].scene;
        options.levels = 1 << 20;
        options.afterLevelSeconds = 0.5f;
        options.player.seed = 7;
        session = std::make_unique<AutoPlaySession>(options);
        for (int i = 0; i < 60 * 14; ++i) Frame();  // boot, load, warm-up: everybody walking
    }
    void Frame() {
        session->BeforeFrame();
        world.Step();
    }
    // A finished level is loaded again at the same level whatever the outcome; the load and the new
    // level's first frame are the scene load's cost, not a level frame's.
    bool ReloadIfDue(benchmark::State& state) {
        if (!session->nextFrameLoads()) return false;
        state.PauseTiming();
        PlayerPrefs::SetInt(key, index);
        Frame();
        Frame();
        state.ResumeTiming();
        return true;
    }
    TestWorld world;
    std::unique_ptr<AutoPlaySession> session;
    const char* key = "";
    int index = 0;
};

void BM_ModeLevelRaw(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Engine engine{EngineOptions{.echoLog = false}};
    const ModeLevel& level = LastLevel(mode);
    rawlevel::BakeMesh(level.data);
    rawlevel::RawLevel raw(level.data, kModes[mode].catchers);
    for (int i = 0; i < 60 * 4; ++i) raw.Frame();
    state.SetLabel(kModes[mode].scene);
    TimeEachIteration(state, [&](int) { raw.Frame(); });
    state.counters["enters"] = static_cast<double>(raw.enters());
    state.counters["agents"] = raw.agents();
    RawMedians()[mode].push_back(state.counters["p50_us"]);
}
// Registered before the engine frame so the ratio compares with this run's raw figure.
BENCHMARK(BM_ModeLevelRaw)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60 * 60)
    ->Repetitions(3);

void BM_ModeLevelFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Game game(mode);
    state.SetLabel(kModes[mode].scene);
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        game.ReloadIfDue(state);
        const bool playing = LevelPlayState::IsPlaying();
        const auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (playing && frames.size() < frames.capacity())
            frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["levels"] = static_cast<double>(game.session->reports().size());
    state.counters["play_frames"] = static_cast<double>(frames.size());
    const double frame = Median(frames);
    state.counters["p50_us"] = frame;
    if (const double raw = RawMedianMicros(mode); raw > 0) {
        state.counters["raw_p50_us"] = raw;
        state.counters["ratio"] = frame / raw;
    }
}
BENCHMARK(BM_ModeLevelFrame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60 * 60)
    ->Repetitions(3);

void BM_ModeLevelFrameVsRaw(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Game game(mode);
    const ModeLevel& level = LastLevel(mode);
    FrameVsRaw<rawlevel::RawLevel> pair(
        [&] { return std::make_unique<rawlevel::RawLevel>(level.data, kModes[mode].catchers); });
    for (auto _ : state) {
        if (game.ReloadIfDue(state)) {
            state.PauseTiming();
            pair.Drop();
            state.ResumeTiming();
        }
        pair.Step(state, [&] { game.Frame(); });
    }
    state.SetLabel(kModes[mode].scene);
    pair.Report(state);
    state.counters["levels"] = static_cast<double>(game.session->reports().size());
}
BENCHMARK(BM_ModeLevelFrameVsRaw)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60 * 60)
    ->Repetitions(3);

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
