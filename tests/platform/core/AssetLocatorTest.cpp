/*
 * Checks that an asset is found from the working folder or a folder above it, and that a missing
 * one gives an empty path from Find but the unchanged input from FindOrSame.
 */
#include "platform/core/AssetLocator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

// Runs in a scratch tree and puts the working folder back afterwards.
class AssetLocatorTest : public ::testing::Test {
  protected:
    // Initialised before the constructor body runs, so it holds the folder from before the test
    // moves.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("wobblecrest-assets-" + std::to_string(::getpid()));
    AssetLocatorTest() {
        std::filesystem::create_directories(root / "assets" / "menu");
        std::filesystem::create_directories(root / "build" / "tests");
        std::ofstream(root / "assets" / "menu" / "menu.json") << "{}";
    }
    ~AssetLocatorTest() override {
        // Leaves the scratch tree before deleting it, so the process is not left in a removed
        // folder.
        std::filesystem::current_path(before);
        std::filesystem::remove_all(root);
    }
};

TEST_F(AssetLocatorTest, FindsTheFileHereOrAbove) {
    const std::filesystem::path file = "assets/menu/menu.json";
    std::filesystem::current_path(root);
    EXPECT_EQ(platform::AssetLocator::Find(file), root / file);
    // Two levels below root, so the search has to climb twice.
    std::filesystem::current_path(root / "build" / "tests");
    EXPECT_EQ(platform::AssetLocator::Find(file), root / file);
    EXPECT_TRUE(platform::AssetLocator::Find("assets/menu/absent.json").empty());
    EXPECT_EQ(platform::AssetLocator::FindOrSame("assets/menu/absent.json"), "assets/menu/absent.json");
}

}  // namespace
