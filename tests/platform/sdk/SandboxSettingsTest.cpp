// Reading the sandbox settings file.
#include <gtest/gtest.h>

#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/SdkTestSupport.h"

using namespace platform::sdk;

namespace {

// Checks how JSON text turns into sandbox settings, and what becomes of text, values and keys that
// do not fit. Some tests call SandboxSettings::Parse and look at the settings it returns; others
// go through the sandbox's LoadSettings with a file path, so they also see what happens to the
// settings in force. The captured log is the second result: tests match part of an expected line
// and, where lines are counted, clear the log first. The fixture adds nothing to SdkTest, which
// supplies the world, the scratch folder and the sandbox.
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
    // This id lists only fill, so its latency has to come from the file's "default" entry.
    const auto listed = parsed->For("aaaaaaaaaaaaaaaa");
    EXPECT_FALSE(listed.fill);
    EXPECT_EQ(listed.latencySeconds, 2) << "listed ids start from the file's defaults";
    EXPECT_EQ(parsed->For("unlisted").ecpmUsd, 3);
    EXPECT_TRUE(parsed->For(TestAdUnits::Interstitial).fill) << "test ids always fill";
}

TEST_F(Settings, FilesThatAreNoSettingsObjectAreRejectedWithALineAndTheSettingsInForceStay) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Two ways to fail: text that does not parse, the empty file included, and text that is valid
    // JSON but has an array or a string at the top instead of an object.
    const Case cases[] = {
        {"{ not json", "is not valid JSON"},
        {"", "is not valid JSON"},
        {R"([1, 2])", "the document must be an object of settings"},
        {R"("text")", "the document must be an object of settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Neighbouring cases expect the same message, so a line left by the previous one would
        // satisfy the check below even if this load logged nothing.
        platform::Debug::ClearCaptured();
        const auto file = dir_ / "bad.json";
        platform::ScratchFolder::WriteFile(file, c.text);
        sandbox().Settings().fullScreenSeconds = 9;
        EXPECT_FALSE(sandbox().LoadSettings(file));
        EXPECT_TRUE(world_.LoggedContaining(c.logged));
        EXPECT_EQ(sandbox().Settings().fullScreenSeconds, 9) << "settings in force are kept";
    }
}

// A bad value costs that value only: one line naming the file and the field, the field's default, and
// every other value of the file applies.
TEST_F(Settings, ABadValueKeepsItsDefaultWithOneLineAndTheRestApplies) {
    struct Case {
        const char* field;  // JSON text of {"fullScreen": {"seconds": 4, <field>}}
        const char* logged;
    };
    // The 1e400 cases are well-formed JSON numbers beyond the largest double, about 1.8e308, so
    // they get a message of their own instead of the range message that -1 gets.
    const Case cases[] = {
        {R"("expirySeconds": "five")", "/fullScreen/expirySeconds must be a number from 0 to 1000000000"},
        {R"("expirySeconds": -1)", "/fullScreen/expirySeconds must be a number from 0"},
        {R"("expirySeconds": 1e400)", "/fullScreen/expirySeconds holds the number 1e400, beyond what"},
        {R"("expirySeconds": -1e400)", "/fullScreen/expirySeconds holds the number -1e400"},
        {R"("autoClose": 1)", "/fullScreen/autoClose must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        platform::Debug::ClearCaptured();
        // One good value stands beside the bad one and another in a separate object, so the checks
        // show that neither the rest of the object nor the rest of the file is lost.
        const auto parsed = SandboxSettings::Parse(
            std::string(R"({"fullScreen": {"seconds": 4, )") + c.field + R"(}, "max": {"sdkKey": "k"}})",
            "t.json");
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->fullScreenSeconds, 4);
        EXPECT_EQ(parsed->maxSdkKey, "k");
        EXPECT_EQ(parsed->adExpirySeconds, SandboxSettings{}.adExpirySeconds);
        EXPECT_EQ(parsed->autoClose, SandboxSettings{}.autoClose);
        EXPECT_TRUE(world_.LoggedContaining(std::string("SDK sandbox: t.json: ") + c.logged));
        EXPECT_EQ(platform::Debug::Captured().size(), 1u) << "one line for the one bad value";
    }
}

// Numbers are never wrapped or rounded into a field: 4294967297 is not 1, 8e9 is no int, 1e300 is no
// float (it would read as infinity).
TEST_F(Settings, NumbersOutsideTheirFieldsRangeAreRefusedNotWrapped) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // 4294967297 is 2^32 + 1. Cut to 32 bits it becomes 1, which lies inside the allowed 1 to
    // 100000, so the range has to be checked before narrowing. Likewise -1 turned into an unsigned
    // 64-bit seed would be the top of the allowed range, and -2147483649 is one below the smallest
    // 32-bit int.
    const Case cases[] = {
        {R"({"screen": {"widthDp": 4294967297}})", "/screen/widthDp must be a whole number from 1 to 100000"},
        {R"({"screen": {"widthDp": 8e9}})", "/screen/widthDp must be a whole number"},
        {R"({"screen": {"widthDp": 2.5}})", "/screen/widthDp must be a whole number"},
        {R"({"screen": {"widthDp": 0}})", "/screen/widthDp must be a whole number"},
        {R"({"screen": {"density": 1e300}})", "/screen/density must be a number from 0.1 to 100"},
        {R"({"solarEngine": {"initCode": 4294967297}})", "/solarEngine/initCode must be a whole number"},
        {R"({"solarEngine": {"initCode": -2147483649}})", "/solarEngine/initCode must be a whole number"},
        {R"({"seed": -1})", "/seed must be a whole number from 0 to 18446744073709551615"},
        {R"({"adUnits": {"x": {"rewardAmount": 8e9}}})", "/adUnits/x/rewardAmount must be a whole number"},
        {R"({"adUnits": {"x": {"fillRate": 2}}})", "/adUnits/x/fillRate must be a number from 0 to 1"},
    };
    const SandboxSettings defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Debug::ClearCaptured();
        const auto parsed = SandboxSettings::Parse(c.text, "t.json");
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(world_.LoggedContaining(c.logged));
        EXPECT_EQ(platform::Debug::Captured().size(), 1u);
        // All six fields are compared in each case, though a case sets just one, so a bad value
        // that landed in a neighbouring field would show too.
        EXPECT_EQ(parsed->screenWidthDp, defaults.screenWidthDp);
        EXPECT_EQ(parsed->screenDensity, defaults.screenDensity);
        EXPECT_EQ(parsed->solarInitCode, defaults.solarInitCode);
        EXPECT_EQ(parsed->seed, defaults.seed);
        EXPECT_EQ(parsed->For("x").rewardAmount, defaults.defaults.rewardAmount);
        EXPECT_EQ(parsed->For("x").fillRate, defaults.defaults.fillRate);
    }
    // In range they are read, a whole number written as 1e3 included.
    const auto good = SandboxSettings::Parse(
        R"({"seed": 18446744073709551615, "screen": {"widthDp": 1e3, "density": 2.5},
            "solarEngine": {"initCode": -2147483648}})",
        "t.json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->seed, 18446744073709551615u);
    EXPECT_EQ(good->screenWidthDp, 1000);
    EXPECT_EQ(good->screenDensity, 2.5f);
    EXPECT_EQ(good->solarInitCode, -2147483648);
}

TEST_F(Settings, UnknownKeysWarnButTheFileApplies) {
    const auto file = dir_ / "typo.json";
    platform::ScratchFolder::WriteFile(file, R"({"fullScreen": {"secnds": 3, "seconds": 4}})");
    EXPECT_TRUE(sandbox().LoadSettings(file));
    EXPECT_TRUE(world_.LoggedContaining("unknown field /fullScreen/secnds ignored"));
    EXPECT_EQ(sandbox().Settings().fullScreenSeconds, 4);
}

TEST_F(Settings, MissingFileIsReported) {
    EXPECT_FALSE(sandbox().LoadSettings(dir_ / "nope.json"));
    EXPECT_TRUE(world_.LoggedContaining("not found"));
}

TEST_F(Settings, ShippedSandboxFileIsValid) {
    // Found from this source file's own folder, three levels up to the root that holds assets;
    // moving the test to another depth breaks the path.
    const auto shipped = std::filesystem::path(__FILE__).parent_path() / "../../../assets/sdk/sandbox.json";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    platform::Debug::ClearCaptured();
    // A true result is not enough, since a load with an unknown key also returns true. The loop
    // over the log therefore demands that each line is plain Info.
    EXPECT_TRUE(sandbox().LoadSettings(shipped));
    for (const auto& line : platform::Debug::Captured())
        EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
    EXPECT_FALSE(sandbox().Settings().admobApplicationId.empty());
    EXPECT_FALSE(sandbox().Settings().maxSdkKey.empty());
}

}  // namespace
