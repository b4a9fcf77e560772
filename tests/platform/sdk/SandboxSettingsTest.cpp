// Reading the sandbox settings file.
#include <gtest/gtest.h>

#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/SdkTestSupport.h"

using namespace platform::sdk;

namespace {

class Settings : public sdk_test::SdkTest {};

TEST_F(Settings, FileSetsNetworksAndPerIdBehaviourOnTopOfItsDefaults) {
    const auto parsed = SandboxSettings::Parse(R"({
        "fullScreen": {"seconds": 3, "autoClose": false},
        "admob": {"applicationId": "app-id", "adapters": {"X": false}},
        "max": {"sdkKey": "sdk-key"},
        "firebase": {"dependencyStatus": "UnavailableMissing", "remoteConfigFile": "rc.json"},
        "adUnits": {
            "default": {"latencySeconds": 2, "ecpmUsd": 3},
            "aaaaaaaaaaaaaaaa": {"fill": false},
            "ca-app-pub-3940256099942544/1033173712": {"fill": false}
        }
    })",
                                               "test");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->fullScreenSeconds, 3);
    EXPECT_FALSE(parsed->autoClose);
    EXPECT_EQ(parsed->admobApplicationId, "app-id");
    EXPECT_EQ(parsed->admobAdapters.at("X"), false);
    EXPECT_EQ(parsed->maxSdkKey, "sdk-key");
    EXPECT_EQ(parsed->dependencyStatus, "UnavailableMissing");
    const auto listed = parsed->For("aaaaaaaaaaaaaaaa");
    EXPECT_FALSE(listed.fill);
    EXPECT_EQ(listed.latencySeconds, 2) << "listed ids start from the file's defaults";
    EXPECT_EQ(parsed->For("unlisted").ecpmUsd, 3);
    EXPECT_TRUE(parsed->For(TestAdUnits::Interstitial).fill) << "test ids always fill";
}

TEST_F(Settings, MalformedFilesAreRejectedWithALineAndTheDefaultsStay) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"{ not json", "is not valid JSON"},
        {R"({"fullScreen": {"seconds": "five"}})", "\"fullScreen.seconds\" must be a number"},
        {R"({"adUnits": {"x": {"fillRate": 2}}})", "\"adUnits.x.fillRate\" must be 0 to 1"},
        {R"({"admob": []})", "\"admob\" must be an object"},
        {R"([1, 2])", "must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Debug::ClearCaptured();
        const auto file = dir_ / "bad.json";
        sdk_test::WriteFile(file, c.text);
        sandbox().Settings().fullScreenSeconds = 9;
        EXPECT_FALSE(sandbox().LoadSettings(file));
        EXPECT_TRUE(sdk_test::LoggedContaining(c.logged));
        EXPECT_EQ(sandbox().Settings().fullScreenSeconds, 9) << "settings in force are kept";
    }
}

TEST_F(Settings, UnknownKeysWarnButTheFileApplies) {
    const auto file = dir_ / "typo.json";
    sdk_test::WriteFile(file, R"({"fullScreen": {"secnds": 3, "seconds": 4}})");
    EXPECT_TRUE(sandbox().LoadSettings(file));
    EXPECT_TRUE(sdk_test::LoggedContaining("unknown setting \"fullScreen.secnds\""));
    EXPECT_EQ(sandbox().Settings().fullScreenSeconds, 4);
}

TEST_F(Settings, MissingFileIsReported) {
    EXPECT_FALSE(sandbox().LoadSettings(dir_ / "nope.json"));
    EXPECT_TRUE(sdk_test::LoggedContaining("not found"));
}

TEST_F(Settings, ShippedSandboxFileIsValid) {
    const auto shipped = std::filesystem::path(__FILE__).parent_path() / "../../../assets/sdk/sandbox.json";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    platform::Debug::ClearCaptured();
    EXPECT_TRUE(sandbox().LoadSettings(shipped));
    for (const auto& line : platform::Debug::Captured())
        EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
    EXPECT_FALSE(sandbox().Settings().admobApplicationId.empty());
    EXPECT_FALSE(sandbox().Settings().maxSdkKey.empty());
}

}  // namespace
