// Preferences and analytics events: reads served from memory; a write is copied into the memory-mapped
// change log and returns (a worker applies it to SQLite and runs the checkpoints), so no write waits for
// SQLite, its locks or an fsync.
// The file lives in a scratch folder under the system temp dir (TMPDIR picks another disk).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TimedIterations.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/sdk/detail/AnalyticsStore.h"

using platform::PlayerPrefs;

namespace {

class ScratchStore {
  public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wc-bench-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        PlayerPrefs::Use(std::make_unique<platform::SqlitePrefsStore>(dir_ / "prefs.sqlite"));
        // About as many keys as a played-through save holds.
        for (int i = 0; i < 40; ++i) {
            PlayerPrefs::SetInt("price" + std::to_string(i), 100 * i);
            PlayerPrefs::SetInt("gem" + std::to_string(i), 5 * i);
        }
        PlayerPrefs::SetInt("coin", 1000);
        PlayerPrefs::SetString("Tutorial_3_Completed", "true");
    }
    ~ScratchStore() {
        PlayerPrefs::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::filesystem::path dir_;
};

void BM_PrefsGetInt(benchmark::State& state) {
    ScratchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("coin"));
}
BENCHMARK(BM_PrefsGetInt);

// A key past the short-string buffer, read as a string (the menu tutorial flags).
void BM_PrefsGetStringLongKey(benchmark::State& state) {
    ScratchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("Tutorial_3_Completed", "false"));
}
BENCHMARK(BM_PrefsGetStringLongKey);

void BM_PrefsHasKeyAbsent(benchmark::State& state) {
    ScratchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::HasKey("LastRewardDate"));
}
BENCHMARK(BM_PrefsHasKeyAbsent);

template <class Write>
void timedWrites(benchmark::State& state, Write write) {
    ScratchStore store;
    TimeEachIteration(state, [&](int i) { write(static_cast<std::int32_t>(i)); });
}

void BM_PrefsSetIntPersisted(benchmark::State& state) {
    timedWrites(state, [](std::int32_t i) { PlayerPrefs::SetInt("coin", i); });
}
BENCHMARK(BM_PrefsSetIntPersisted)->Iterations(20000);

void BM_PrefsSetStringPersisted(benchmark::State& state) {
    timedWrites(state,
                [](std::int32_t i) { PlayerPrefs::SetString("userName", "Player " + std::to_string(i)); });
}
BENCHMARK(BM_PrefsSetStringPersisted)->Iterations(20000);

// The machine's own tail: a busy loop as long as a write's median, timed the same way. On a loaded machine
// its p99.9 and max (preemption, not I/O) are the floor the writes' tails are read against.
void BM_TimingNoiseFloor(benchmark::State& state) {
    TimeEachIteration(state, [](int i) {
        double x = i;
        for (int k = 0; k < 4000; ++k) x = x * 0.999 + k;
        benchmark::DoNotOptimize(x);
    });
}
BENCHMARK(BM_TimingNoiseFloor)->Iterations(20000);

// The analytics store itself (what every LogEvent ends in): an event with a few parameters.
void BM_AnalyticsAppend(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wc-bench-analytics-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path dir = pattern;
    {
        platform::sdk::detail::AnalyticsStore store(dir / "analytics.db");
        using platform::sdk::firebase::Parameter;
        TimeEachIteration(state, [&](int i) {
            const Parameter level("level", i), mode("mode", "Parkour"), value("value", 0.0045 * i);
            const Parameter* parameters[] = {&level, &mode, &value};
            store.Append("Level_Started", parameters, 0.02 * i, i);
        });
        store.Flush();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_AnalyticsAppend)->Iterations(20000);

// A new key each time: the insert path, and the file growing.
void BM_PrefsSetNewKeyPersisted(benchmark::State& state) {
    timedWrites(state, [](std::int32_t i) { PlayerPrefs::SetInt("ClaimedReward_" + std::to_string(i), 1); });
}
BENCHMARK(BM_PrefsSetNewKeyPersisted)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
