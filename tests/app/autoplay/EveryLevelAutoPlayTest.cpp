// Every shipped level of every mode, played once by the seeded computer player on its real scene: each
// ends, nothing logs an error, and each mode has a win.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "Scenes/SceneCatalog.h"
#include "Scripts/PrefKeys.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

// Plays each level of the listed modes in a world of its own and checks how it ended. PlayLevel
// stores the level index under the mode's progress key, lets a seeded session play one level, and
// returns its report with the number of error lines logged. The test runs once per mode and adds
// up the wins, so single losses are allowed.
struct Mode {
    const char* scene;
    const char* progressKey;  // empty: the level is the scene's only one
    int levels;
};
// Names the mode in test listings instead of dumping the struct's bytes.
void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.scene;
}

struct Played {
    LevelReport report;
    int errors = 0;
};

Played PlayLevel(const Mode& mode, int index, std::uint64_t seed) {
    std::filesystem::current_path(WC_SOURCE_ROOT);
    TestWorld world({.seed = seed, .manualSdkDelivery = false});
    sdk::Sandbox::Current().LoadSettings();
    Scenes::RegisterAll();
    // Must be stored before the session runs, and counts from 0: index 0 is printed as level 1.
    if (*mode.progressKey) PlayerPrefs::SetInt(mode.progressKey, index);
    AutoPlaySessionOptions options;
    options.scene = mode.scene;
    options.levels = 1;
    options.player.seed = seed;
    AutoPlaySession session(options);
    Played played;
    const auto reports = session.Run([&] { world.Step(); }, 60L * 60 * 8);
    // Calling front() on an empty vector is undefined, so without a report the default one stays
    // and the test's checks judge that.
    if (!reports.empty()) played.report = reports.front();
    for (const LogLine& line : Debug::Captured())
        if (line.level == LogLevel::Error) {
            ++played.errors;
            std::printf("error: %s\n", line.text.c_str());
        }
    return played;
}

class EveryLevel : public ::testing::TestWithParam<Mode> {};

TEST_P(EveryLevel, EachEndsWithoutAnErrorAndTheModeHasAWin) {
    const Mode mode = GetParam();
    int wins = 0;
    for (int i = 0; i < mode.levels; ++i) {
        // Fixed per level, so a run can be repeated: index 0 gets 1000, index 1 gets 1007, index 9
        // gets 1063.
        const Played p = PlayLevel(mode, i, 1000 + static_cast<std::uint64_t>(i) * 7);
        std::printf("%s level %d: %s\n", mode.scene, i + 1, p.report.Line().c_str());
        EXPECT_EQ(p.report.scene, mode.scene) << "level " << i + 1;
        EXPECT_TRUE(p.report.won() || p.report.outcome == "caught" || p.report.outcome == "time up")
            << mode.scene << " level " << i + 1 << ": " << p.report.outcome;
        EXPECT_EQ(p.errors, 0) << mode.scene << " level " << i + 1;
        wins += p.report.won();
    }
    EXPECT_GE(wins, 1) << mode.scene;
}

// The scene name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Modes, EveryLevel,
                         ::testing::Values(Mode{"Tutorial", "", 1}, Mode{"SodaCollection", "Soda", 10},
                                           Mode{"Parkour", "Parkour", 10}, Mode{"Beach", "Beach", 5},
                                           Mode{"Valentine", "Valentine", 5}),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
