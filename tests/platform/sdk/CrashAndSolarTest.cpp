// Crashlytics crash reports and SolarEngine impression records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/firebase/Crashlytics.h"
#include "platform/sdk/solar/SolarEngine.h"

using namespace platform::sdk;
using namespace platform::sdk::firebase;
using namespace platform::sdk::solar;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Checks two reporting features by what they leave behind: text files, returned records and
// captured log lines. Crash reports are written at once and read back as text, whereas starting
// the solar engine is answered only when Advance moves simulated time, so those tests call,
// advance, then assert. The fixture base supplies the scratch folder dir_, the world_ that
// captures log lines, and the sandbox whose settings decide how a start ends. Impressions pass
// through a line-based file, which one test also edits by hand to see how reading copes.
class Crash : public sdk_test::SdkTest {};

TEST_F(Crash, ReportHoldsReasonTimeKeysAndBreadcrumbsAndNeverOverwrites) {
    Advance(1.5);
    Crashlytics::SetCustomKey("scene", "Beach");
    // Logs steps 0 to 69; with 64 kept, steps 6 to 69 survive and step 5 is the newest one
    // dropped.
    for (int i = 0; i < 70; ++i) Crashlytics::Log("step " + std::to_string(i));
    const auto first = Crashlytics::WriteCrashReport("fatal", "boom");
    const auto second = Crashlytics::LogException("minor");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), dir_ / "crashes");
    const std::string text = platform::ScratchFolder::ReadFile(*first);
    EXPECT_THAT(text, HasSubstr("kind: fatal"));
    EXPECT_THAT(text, HasSubstr("reason: boom"));
    EXPECT_THAT(text, HasSubstr("engine time: 1.500 s unscaled"));
    EXPECT_THAT(text, HasSubstr("scene = Beach"));
    EXPECT_THAT(text, HasSubstr("step 69"));
    // The newline in the pattern matters: a bare "step 5" would also match the kept "step 50" to
    // "step 59".
    EXPECT_THAT(text, ::testing::Not(HasSubstr("step 5\n"))) << "only the last 64 breadcrumbs";
    EXPECT_THAT(platform::ScratchFolder::ReadFile(*second), HasSubstr("kind: non-fatal"));
}

TEST_F(Crash, UnwritableFolderGivesNoReportAndALine) {
    // A plain file standing where the data folder should be makes creating anything beneath it
    // fail, whatever rights the test runs with.
    const auto blocker = dir_ / "blocked";
    platform::ScratchFolder::WriteFile(blocker, "a file where the folder should be");
    sandbox().SetDataDir(blocker);
    EXPECT_FALSE(Crashlytics::WriteCrashReport("fatal", "x"));
    EXPECT_TRUE(world_.LoggedContaining("Crashlytics: cannot write"));
}

TEST_F(Crash, UncaughtExceptionWritesAFatalReportWhenReportingIsOn) {
    // The statement runs in a child process, so the flag set inside it never reaches this one,
    // while the report on disk does. The empty pattern accepts whatever the child prints.
    EXPECT_DEATH(
        {
            Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
            try {
                throw std::runtime_error("level data missing");
            } catch (...) {
                // Called inside the handler, so the exception is still current and a terminate
                // handler can read its message. Letting it escape instead would make gtest report
                // a throw, not a death.
                std::terminate();
            }
        },
        "");
    const auto report = dir_ / "crashes" / "crash-1.txt";
    ASSERT_TRUE(std::filesystem::exists(report));
    EXPECT_THAT(platform::ScratchFolder::ReadFile(report), HasSubstr("level data missing"));
    EXPECT_FALSE(Crashlytics::ReportUncaughtExceptionsAsFatal()) << "the parent never turned it on";
}

class Solar : public sdk_test::SdkTest {};

TEST_F(Solar, InitAnswersLaterThenAttributionAndTrackedImpressionsAreRecorded) {
    std::vector<std::string> log;
    SEConfig config;
    // Both callbacks capture log by reference, so they have to fire before this body ends;
    // Advance(1) below brings that about.
    config.initCompletedCallback = InitCompletedCallback(
        platform::Unowned([&](int code) { log.push_back("init " + std::to_string(code)); }));
    config.attributionCallback =
        AttributionCallback(platform::Unowned([&](int code, const std::string& data) {
            log.push_back("attribution " + std::to_string(code) + " " + data);
        }));
    SolarEngine::PreInitSeSDK("key-1");
    SolarEngine::InitSeSDK("key-1", config, RCConfig{true, RCMergeType::Default, {}, {}, {}});
    EXPECT_TRUE(log.empty());
    Advance(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "init 0");
    EXPECT_THAT(log[1], HasSubstr("attribution 0 {"));
    EXPECT_TRUE(SolarEngine::IsInitialized());

    ImpressionAttributes a;
    a.ad_platform = "AdMob Network";
    a.mediation_platform = "ad_mob";
    a.ad_appid = "app";
    a.ad_id = "source";
    a.ad_type = 2;
    a.ecpm = 1500;
    a.currency_type = "EUR";
    SolarEngine::TrackAdImpression(a);
    const auto recorded = SolarEngine::RecordedImpressions();
    ASSERT_EQ(recorded.size(), 1u);
    const auto& r = recorded[0];
    EXPECT_EQ(r.attributes.mediation_platform, "ad_mob");
    EXPECT_EQ(r.attributes.ad_type, 2);
    EXPECT_DOUBLE_EQ(r.attributes.ecpm, 1500);
    EXPECT_EQ(r.attributes.currency_type, "EUR");
    // The test leaves is_rendered untouched, so this pins true as what an impression gets by
    // default.
    EXPECT_TRUE(r.attributes.is_rendered);
    EXPECT_TRUE(r.sdkInitialized);
    EXPECT_EQ(r.appKey, "key-1");
}

TEST_F(Solar, ImpressionsAreKeptEvenWhenTheSdkWasNeverStarted) {
    SolarEngine::TrackAdImpression(
        ImpressionAttributes{.ad_platform = "AppLovin", .mediation_platform = "max"});
    const auto recorded = SolarEngine::RecordedImpressions();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_FALSE(recorded[0].sdkInitialized);
    EXPECT_EQ(recorded[0].appKey, "");
}

TEST_F(Solar, EmptyKeyOrFailureCodeLeavesTheSdkUnstarted) {
    // Each pass has one cause of failure. Code 0 goes with an empty key and is answered with 1,
    // although the sandbox would report 0; code 3 goes with a non-empty key and comes back
    // unchanged.
    for (int code : {0, 3}) {
        SCOPED_TRACE(code);
        sandbox().Settings().solarInitCode = code;
        // Neither pass expects -1, so a callback that never fires fails the test.
        int answer = -1;
        SEConfig config;
        config.initCompletedCallback = InitCompletedCallback(platform::Unowned([&](int c) { answer = c; }));
        SolarEngine::InitSeSDK(code == 0 ? "" : "key", config);
        Advance(1);
        EXPECT_EQ(answer, code == 0 ? 1 : 3);
        EXPECT_FALSE(SolarEngine::IsInitialized());
    }
}

// A line that is no JSON object is skipped; a bad value (a number beyond its field, or beyond a double)
// keeps its default; both with a line naming the file, the line and the field.
TEST_F(Solar, MalformedLinesAreSkippedAndBadValuesKeepTheirDefaults) {
    SolarEngine::TrackAdImpression(ImpressionAttributes{.ad_platform = "one"});
    {
        std::ofstream out(SolarEngine::ImpressionFile(), std::ios::app);
        out << "{ broken\n[1]\n";
        // 4294967297 is 2^32 + 1, so a plain cut to 32 bits would give 1.
        out << R"({"ad_platform": "three", "ad_type": 4294967297, "ecpm": 1e400, "custom_properties": {"a": 1}})"
            << "\n";
    }
    SolarEngine::TrackAdImpression(ImpressionAttributes{.ad_platform = "two"});
    const auto recorded = SolarEngine::RecordedImpressions();
    // Of five lines, 2 and 3 are skipped, leaving "one", "three" and "two" in file order.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1].attributes.ad_platform, "three");
    EXPECT_EQ(recorded[1].attributes.ad_type, ImpressionAttributes{}.ad_type) << "never cut to 1";
    EXPECT_EQ(recorded[1].attributes.ecpm, ImpressionAttributes{}.ecpm);
    EXPECT_TRUE(recorded[1].attributes.customProperties.empty());
    EXPECT_EQ(recorded[2].attributes.ad_platform, "two");
    const std::string file = SolarEngine::ImpressionFile().string();
    EXPECT_TRUE(world_.LoggedContaining(file + " line 2: is not valid JSON"));
    EXPECT_TRUE(world_.LoggedContaining(file + " line 3: the document must be an object"));
    EXPECT_TRUE(world_.LoggedContaining(file + " line 4: /ad_type must be a whole number"));
    EXPECT_TRUE(world_.LoggedContaining(file + " line 4: /ecpm holds the number 1e400"));
    EXPECT_TRUE(world_.LoggedContaining(file + " line 4: /custom_properties/a must be a text"));
}

TEST_F(Solar, CallbacksOfADestroyedOwnerAreSkipped) {
    auto& go = platform::GameObject::Create("setup");
    int calls = 0;
    SEConfig config;
    // Passing &go ties the callback to that object. It is destroyed while the answer is still
    // pending, so the count stays 0 where an unowned callback would make it 1.
    config.initCompletedCallback = InitCompletedCallback([&](int) { ++calls; }, &go);
    SolarEngine::InitSeSDK("key", config);
    platform::Destroy(&go);
    Advance(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
