// The fullest soda level ("Whole House": the seeker, 5 bots, goal 10) played headless by the computer
// player at the game's 60 Hz frame.
//   BM_SodaLevelFrame  (run after the raw one) one whole engine frame (physics, trigger messages,
//                      agents, every behaviour of the level and its panels, the computer player's
//                      input), timed frame by frame; ratio: its median frame over the raw median of the
//                      same run (raw_p50_us); x_realtime: level seconds per wall second, frames alone;
//   BM_SodaLevelRaw    the same level on Bullet and DetourCrowd alone: its static geometry, the child's
//                      dynamic body and sensor, the pickups, the submit point, the seeker's and the bots'
//                      volumes following six crowd agents; the physics step at the same 50 Hz fixed step
//                      and the crowd's update each frame; the cost the engine frame is measured against;
//   BM_SodaLevelFrameVsRaw  the two interleaved frame by frame, over the frames of play: the ratio that
//                      holds under a changing load;
//   BM_SodaLevelPlaythrough  one whole level from its load to its outcome per iteration: game seconds
//                      per wall-clock second (x_realtime) and the load time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "FrameVsRaw.h"
#include "RawLevel.h"
#include "Scenes/Levels/LevelLoader.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/PrefKeys.h"
#include "TimedIterations.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/detail/NavWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

constexpr float kFrame = rawlevel::kFrame;
constexpr int kWholeHouse = 3;  // progress index of the fourth soda level

const Scenes::LevelData& WholeHouse() {
    static const Scenes::LevelData level = [] {
        std::filesystem::current_path(WC_SOURCE_ROOT);
        auto levels = Scenes::LevelLoader::LoadMode("soda");
        return levels.at(kWholeHouse);
    }();
    return level;
}

// The game set up as the app runs it, at the fourth soda level, warmed up past the warm-up.
struct Game {
    Game() : world({.seed = 7, .frame = kFrame, .manualSdkDelivery = false}) {
        std::filesystem::current_path(WC_SOURCE_ROOT);
        sdk::Sandbox::Current().LoadSettings();
        Scenes::RegisterAll();
        PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
        AutoPlaySessionOptions options;
        options.levels = 1 << 20;
        options.afterLevelSeconds = 0.5f;
        options.player.seed = 7;
        session = std::make_unique<AutoPlaySession>(options);
    }
    void Frame() {
        session->BeforeFrame();
        world.Step();
    }
    TestWorld world;
    std::unique_ptr<AutoPlaySession> session;
};

// The raw level's median frame of each repetition, for the engine frame's ratio.
std::vector<double>& RawMedians() {
    static std::vector<double> medians;
    return medians;
}
double RawMedianMicros() {
    std::vector<double> m = RawMedians();
    if (m.empty()) return 0;
    std::sort(m.begin(), m.end());
    return m[m.size() / 2];
}

// Bullet and DetourCrowd alone, the way a game on them would hold this level (bench/RawLevel.h).
class RawSoda : public rawlevel::RawLevel {
  public:
    RawSoda() : RawLevel(WholeHouse(), rawlevel::Catchers::None) {}
};

// The engine bakes the level's mesh from its file; nothing of the engine runs in the timed loop.
void BM_SodaLevelRaw(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    rawlevel::BakeMesh(WholeHouse());
    RawSoda raw;
    for (int i = 0; i < 60 * 4; ++i) raw.Frame();
    TimeEachIteration(state, [&](int) { raw.Frame(); });
    state.counters["enters"] = static_cast<double>(raw.enters());
    RawMedians().push_back(state.counters["p50_us"]);
}
// Registered before the engine frame so the ratio compares with this run's raw figure.
BENCHMARK(BM_SodaLevelRaw)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120)->Repetitions(5);

void BM_SodaLevelFrame(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 60 * 14; ++i) game.Frame();  // boot, load, warm-up: everybody walking
    TimeEachIteration(state, [&](int) {
        // A finished level is loaded again (at the fourth level whatever the outcome); the load and the
        // new level's first frame are the scene load's cost, not a level frame's.
        if (game.session->nextFrameLoads()) {
            state.PauseTiming();
            PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
            game.Frame();
            game.Frame();
            state.ResumeTiming();
        }
        game.Frame();
    });
    state.counters["levels"] = static_cast<double>(game.session->reports().size());
    // Against the raw level's median frame, measured just before in this same run.
    const double frame = state.counters["p50_us"];
    if (const double raw = RawMedianMicros(); raw > 0) {
        state.counters["raw_p50_us"] = raw;
        state.counters["ratio"] = frame / raw;
    }
    state.counters["x_realtime"] = kFrame * 1e6 / frame;  // level seconds per wall second, frames alone
}
BENCHMARK(BM_SodaLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120)->Repetitions(5);

// The engine frame and the raw frame side by side (FrameVsRaw); x_realtime is the level's game seconds per
// wall second in engine frames.
void BM_SodaLevelFrameVsRaw(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 60 * 14; ++i) game.Frame();
    FrameVsRaw<RawSoda> pair([] { return std::make_unique<RawSoda>(); });
    for (auto _ : state) {
        if (game.session->nextFrameLoads()) {
            state.PauseTiming();
            pair.Drop();
            PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
            game.Frame();
            game.Frame();
            state.ResumeTiming();
        }
        pair.Step(state, [&] { game.Frame(); });
    }
    if (const double frame = pair.Report(state); frame > 0)
        state.counters["x_realtime"] = kFrame * 1e6 / frame;
}
BENCHMARK(BM_SodaLevelFrameVsRaw)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120)->Repetitions(5);

// One level from load to outcome per iteration.
void BM_SodaLevelPlaythrough(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 3; ++i) game.Frame();  // boot
    double gameSeconds = 0, wallSeconds = 0;
    int levels = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
        const std::size_t before = game.session->reports().size();
        const auto start = std::chrono::steady_clock::now();
        const float t0 = Time::time();
        while (game.session->reports().size() == before) game.Frame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += Time::time() - t0;
        ++levels;
        // Let the outcome's panels run, out of the timing.
        state.PauseTiming();
        for (int i = 0; i < 40; ++i) game.Frame();
        state.ResumeTiming();
    }
    state.counters["game_s_per_level"] = gameSeconds / levels;
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_SodaLevelPlaythrough)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
