// Seeded levels played by the computer player on the real soda scene: every level ends, nothing logs an
// error, and both wins and losses occur. Split in batches so the test runner can run them side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Scenes/SceneCatalog.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Debug.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

struct BatchResult {
    int won = 0, lost = 0, unfinished = 0, errors = 0;
    std::vector<LevelReport> reports;
};

BatchResult PlayBatch(std::uint64_t seed, int levels) {
    // As the game runs: from the folder holding its assets (levels, plugin settings, the SDK sandbox).
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world({.seed = seed, .manualSdkDelivery = false});
    sdk::Sandbox::Current().LoadSettings();
    Scenes::RegisterAll();
    AutoPlaySessionOptions options;
    options.levels = levels;
    options.player.seed = seed;
    AutoPlaySession session(options);
    BatchResult result;
    result.reports = session.Run([&] { world.Step(); }, static_cast<long>(levels) * 60 * 60 * 8);
    for (const LevelReport& r : result.reports) {
        std::printf("%s\n", r.Line().c_str());
        if (r.won())
            ++result.won;
        else if (r.outcome == "caught" || r.outcome == "time up")
            ++result.lost;
        else
            ++result.unfinished;
    }
    for (const LogLine& line : Debug::Captured())
        if (line.level == LogLevel::Error) {
            ++result.errors;
            std::printf("error: %s\n", line.text.c_str());
        }
    return result;
}

class AutoPlayBatch : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(AutoPlayBatch, EveryLevelEndsWithoutAnError) {
    constexpr int kLevels = 10;
    const BatchResult r = PlayBatch(GetParam(), kLevels);
    EXPECT_EQ(static_cast<int>(r.reports.size()), kLevels);
    EXPECT_EQ(r.unfinished, 0);
    EXPECT_EQ(r.errors, 0);
    RecordProperty("won", r.won);
    RecordProperty("lost", r.lost);
    // Across the five batches both outcomes occur; each batch of ten plays both with these seeds.
    EXPECT_GT(r.won, 0);
    EXPECT_GT(r.lost, 0);
}

INSTANTIATE_TEST_SUITE_P(FiftySeededLevels, AutoPlayBatch, ::testing::Values(11u, 23u, 37u, 41u, 59u));

}  // namespace
