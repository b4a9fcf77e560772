// Every *.scenario file under tests/Scenarios is a test of its own, run on the game's registered scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Scenes/SceneCatalog.h"
#include "platform/testing/ScenarioRunner.h"

#ifndef WC_SCENARIO_DIR
#error "WC_SCENARIO_DIR must name the folder of the scenario files"
#endif

namespace {

// The scenario folder is searched while gtest registers its tests, and each file found becomes one
// parameterized test, named after its relative path. Sorting keeps their order independent of the
// file system. Passes registers the game's scenes as setup, runs the file and prints the runner's
// description if it fails.
std::vector<std::filesystem::path> ScenarioFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code forms end the walk on a missing folder instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(WC_SCENARIO_DIR, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".scenario") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Test names allow only letters, digits and underscores: "menu/play-once.scenario" -> "menu_play_once".
std::string TestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    // Keeping the folder in the name separates equal file names in different folders.
    std::string name = std::filesystem::relative(info.param, WC_SCENARIO_DIR).replace_extension().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class ScenarioFile : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ScenarioFile, Passes) {
    const platform::ScenarioResult result =
        platform::RunScenarioFile(GetParam(), [] { Scenes::RegisterAll(); });
    EXPECT_TRUE(result.passed) << GetParam().filename().string() << " " << result.Describe();
}

INSTANTIATE_TEST_SUITE_P(Files, ScenarioFile, ::testing::ValuesIn(ScenarioFiles()), TestName);
// Without this gtest reports a failure when no scenario file was found.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioFile);

}  // namespace
