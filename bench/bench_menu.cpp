// The main menu: loading the scene with every view (target 30 ms), and one frame of the built menu
// (target 100 us), idle and with the daily reward pulsing and the wheel turning.
#include <benchmark/benchmark.h>

#include "SPin/Demo/WheelManager.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/Menu/DailyReward.h"
#include "TimedIterations.h"
#include "platform/core/Calendar.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"

namespace {

void Prepare() {
    Scenes::RegisterAll();
    platform::Calendar::SetToday(platform::Date::FromYmd(2026, 3, 1).value());
    platform::PlayerPrefs::SetInt("Profile", 1);
}

void BM_LoadMainMenu(benchmark::State& state) {
    platform::TestWorld world;
    Prepare();
    TimeEachIteration(state, [&](int) {
        world.LoadScene("MainMenu");
        world.Step();  // every Awake, OnEnable and Start of the scene
    });
    state.counters["objects"] = static_cast<double>(platform::Engine::Current().Objects().size());
}
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MenuFrame(benchmark::State& state) {
    platform::TestWorld world;
    Prepare();
    world.LoadScene("MainMenu");
    world.Advance(1.0f);
    if (state.range(0) == 1) {
        // The daily reward open with its pulse, and the wheel spinning (each run restarts the next).
        auto* daily = platform::FindObjectOfType<DailyReward>(true);
        daily->dailyRewardPanel->Show(0);
        auto* wheel = platform::FindObjectOfType<WheelManager>(true);
        wheel->wheel.minTime = wheel->wheel.maxTime = 1000;
        wheel->Spin();
        world.Advance(0.5f);
    }
    TimeEachIteration(state, [&](int) { world.Step(); });
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
