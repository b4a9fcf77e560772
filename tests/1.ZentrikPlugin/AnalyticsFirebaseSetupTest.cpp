// FirebaseSetup: the dependency check and the scene it leaves for, events dropped while Firebase is not
// ready, and MAX revenue as "ad_impression". Events are read back from the simulated Analytics store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "ManagersTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/sdk/firebase/Crashlytics.h"
#include "platform/sdk/firebase/FirebaseAnalytics.h"

using namespace ads_test;
namespace fb = platform::sdk::firebase;

namespace {

class FirebaseSetupTest : public AdsFixture {
  protected:
    // Both scenes are registered before the first is loaded. Starting in Boot gives the tests a
    // known scene, so that a change to Splash can be told from no change at all.
    FirebaseSetupTest() {
        platform::SceneManager::RegisterScene("Boot", [] {});
        platform::SceneManager::RegisterScene("Splash", [] {});
        engine.LoadSceneNow("Boot");
    }
    // A successful check switches this static setting on. It is put back here so that the test of
    // the failed check, which expects it off, does not depend on which tests ran before.
    ~FirebaseSetupTest() override { fb::Crashlytics::SetReportUncaughtExceptionsAsFatal(false); }

    // The scene name is assigned while the build scope is still open and before any frame runs, so
    // the component starts with it in place. Tests that don't look at the scene pass an empty
    // name.
    FirebaseSetup& Place(std::string nextScene = "Splash") {
        platform::BuildScope scope;
        auto& setup = platform::GameObject::Create("FirebaseSetup").AddComponent<FirebaseSetup>();
        setup.nextSceneName = std::move(nextScene);
        return setup;
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : fb::AnalyticsLog::CurrentSession()) names.push_back(e.name);
        return names;
    }
    static std::string ActiveScene() { return platform::SceneManager::GetActiveScene().name(); }

    // Only the network name and the revenue vary between tests. The other fields are fixed, so the
    // expected event can be written out in full.
    static platform::sdk::max::AdInfo MaxImpression(std::string network, double revenue) {
        platform::sdk::max::AdInfo info;
        info.AdUnitIdentifier = "a1b2c3d4e5f60718";
        info.AdFormat = "INTER";
        info.NetworkName = std::move(network);
        info.NetworkPlacement = "placement-7";
        info.Revenue = revenue;
        return info;
    }
};

}  // namespace

TEST_F(FirebaseSetupTest, EventsBeforeTheDependencyCheckAnswersAreLostNotDelayed) {
    auto& setup = Place();
    // The frame lets the component start its check, but the answer is held back until Deliver. The
    // three calls below therefore fall in the gap where the check is under way and isInit is not
    // yet set.
    Frame();
    setup.LogEvent("Session_Start_To_Main_Menu");
    setup.LogEvent("Rewarded_Video_Watched_", "Rewarded_Video_Watched_Key", "On_Magnet_Ability");
    setup.LogAdImpressionForAppLovinMax("unused", MaxImpression("AppLovin", 0.01));
    EXPECT_EQ(ActiveScene(), "Boot");

    Deliver();
    Frame();
    EXPECT_TRUE(setup.isInit);
    EXPECT_EQ(ActiveScene(), "Splash");
    EXPECT_TRUE(fb::Crashlytics::ReportUncaughtExceptionsAsFatal());
    // Looked at after the check has succeeded, because a queue would have been flushed by then. An
    // empty log before the answer would not tell dropping from delaying.
    EXPECT_TRUE(EventNames().empty()) << "nothing was queued";

    setup.LogEvent("Session_Start_To_Main_Menu");
    setup.LogEvent("Rewarded_Video_Watched_", "Rewarded_Video_Watched_Key", "On_Magnet_Ability");
    const auto events = fb::AnalyticsLog::CurrentSession();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Session_Start_To_Main_Menu");
    EXPECT_TRUE(events[0].parameters.empty());
    // Find gives a null pointer for an absent parameter, so the ASSERT has to stand before the
    // line that reads through it.
    ASSERT_NE(events[1].Find("Rewarded_Video_Watched_Key"), nullptr);
    EXPECT_EQ(events[1].Find("Rewarded_Video_Watched_Key")->text, "On_Magnet_Ability");
}

TEST_F(FirebaseSetupTest, FailedCheckLeavesTheFirstSceneAllTheSameAndDropsEveryEvent) {
    // Has to be set before the frame that starts the check, so that the check gets this status as
    // its answer.
    Sandbox().SetDependencyStatus(fb::DependencyStatus::UnavailableMissing);
    auto& setup = Place();
    Frame();
    Deliver();
    Frame();
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_EQ(ActiveScene(), "Splash");
    EXPECT_FALSE(setup.isInit);
    EXPECT_FALSE(fb::Crashlytics::ReportUncaughtExceptionsAsFatal());
    // Collection is still on, so a disabled service is not what keeps the log empty below: the
    // events are held back by FirebaseSetup itself.
    EXPECT_TRUE(fb::FirebaseAnalytics::IsAnalyticsCollectionEnabled());

    // Goes through the four ways of logging used in these tests: a bare name, a text parameter, a
    // prepared parameter and a MAX impression. An overload without its own readiness check would
    // show up in the log.
    setup.LogEvent("Session_Start_To_Main_Menu");
    setup.LogEvent("Level_Fail", "Level_Fail_Key", "Level_1");
    setup.LogEvent("Prepared", fb::Parameter("score", 1.5));
    setup.LogAdImpressionForAppLovinMax("unused", MaxImpression("AppLovin", 0.01));
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(FirebaseSetupTest, APreparedParameterIsSentOnceReady) {
    auto& setup = Place("");
    Frame();
    // The two calls carry different values, so the one event found can be told apart: 1.5 was
    // dropped and 2.5 sent.
    setup.LogEvent("Prepared", fb::Parameter("score", 1.5));
    Deliver();
    // No frame is run after the delivery: events are accepted as soon as the callback has run.
    setup.LogEvent("Prepared", fb::Parameter("score", 2.5));
    const auto events = fb::AnalyticsLog::CurrentSession();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].Find("score"), nullptr);
    EXPECT_DOUBLE_EQ(events[0].Find("score")->real, 2.5);
}

// Unlike Place, this sets no scene name, and so the game stays in Boot even though the check
// succeeds. The repeated Init calls come before the first frame and while the answer is pending,
// and must leave that outcome unchanged.
TEST_F(FirebaseSetupTest, AnInstanceReachedFromCodeLoadsNoSceneAndChecksOnlyOnce) {
    FirebaseSetup* setup = FirebaseSetup::Instance();
    setup->Init();  // before its first frame, then again on it
    Frame();
    setup->Init();
    Deliver();
    Frame();
    EXPECT_TRUE(setup->isInit);
    EXPECT_EQ(ActiveScene(), "Boot");
}

TEST_F(FirebaseSetupTest, MaxRevenueBecomesAdImpressionWithItsSixParameters) {
    auto& setup = Place("");
    Frame();
    Deliver();
    // The first argument has no effect on the event: the platform is still AppLovin, and none of
    // the six values below contains this text.
    setup.LogAdImpressionForAppLovinMax("ignored", MaxImpression("Unity Ads", 0.0125));
    const auto events = fb::AnalyticsLog::CurrentSession();
    ASSERT_EQ(events.size(), 1u);
    const auto& e = events[0];
    EXPECT_EQ(e.name, "ad_impression");
    std::vector<std::string> names;
    for (const auto& p : e.parameters) names.push_back(p.name);
    // Compares the complete list in order, so a missing, extra or moved parameter fails. It also
    // shows that the placement set in MaxImpression is not sent.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    EXPECT_EQ(e.Find("ad_platform")->text, "AppLovin");
    EXPECT_EQ(e.Find("ad_source")->text, "Unity Ads");
    EXPECT_EQ(e.Find("ad_unit_name")->text, "a1b2c3d4e5f60718");
    EXPECT_EQ(e.Find("ad_format")->text, "INTER");
    // Revenue must be stored as a number. Sent as text it could look the same in a log but could
    // not be summed as a value.
    EXPECT_EQ(e.Find("value")->kind, fb::StoredParameter::Kind::Real);
    EXPECT_DOUBLE_EQ(e.Find("value")->real, 0.0125);
    EXPECT_EQ(e.Find("currency")->text, "USD");
}

TEST_F(FirebaseSetupTest, ImpressionsServedByAdMobAreNotReportedThroughMax) {
    auto& setup = Place("");
    Frame();
    Deliver();
    // The whole name is compared, without regard to case and with or without the underscore. Names
    // that merely contain it, such as "Google AdMob" and "admob_bidding", are still reported.
    const struct {
        const char* network;
        bool reported;
    } cases[] = {{"AdMob", false},  {"admob", false},       {"ADMOB", false},   {"ad_mob", false},
                 {"Ad_Mob", false}, {"Google AdMob", true}, {"AppLovin", true}, {"admob_bidding", true}};
    for (const auto& c : cases) {
        // The log grows across the cases, so each is judged by the difference: one more event when
        // reported, none when skipped.
        const auto before = EventNames().size();
        setup.LogAdImpressionForAppLovinMax("", MaxImpression(c.network, 0.002));
        EXPECT_EQ(EventNames().size() - before, c.reported ? 1u : 0u) << c.network;
    }
}

TEST_F(FirebaseSetupTest, NamesTheServiceWouldRefuseArriveNormalisedWithOneWarningEach) {
    auto& setup = Place("");
    Frame();
    Deliver();
    // Runs of spaces or other refused characters become one underscore, and anything before the
    // first letter is dropped: "__1_Beach__Mode" turns into "Beach_Mode". Long names are cut at 40
    // characters, which leaves the Valentine name ending in an underscore. Double underscores
    // shrink only in a name that needs changing, so "A__B" stays.
    const struct {
        const char* given;
        const char* sent;
    } cases[] = {
        {"Level no  3  Started", "Level_no_3_Started"},
        {"Level no  Soda Collection Mode  Started", "Level_no_Soda_Collection_Mode_Started"},
        {"_Mode_Level_1_Started", "Mode_Level_1_Started"},
        {"__1_Beach__Mode_Level_2_Failed", "Beach_Mode_Level_2_Failed"},
        {"Soda-Collection.Level 4", "Soda_Collection_Level_4"},
        {"Valentine_Mode_Level_12_Completed_After_A_Long_Run", "Valentine_Mode_Level_12_Completed_After_"},
        // Valid names pass as they are, double underscores included.
        {"Beach_Mode_Level_3_Completed", "Beach_Mode_Level_3_Completed"},
        {"Rewarded_Video_Watched_", "Rewarded_Video_Watched_"},
        {"A__B", "A__B"},
    };
    for (const auto& c : cases) {
        setup.LogEvent(c.given);
        setup.LogEvent(c.given);  // the second time: no new warning
    }
    const auto names = EventNames();
    // Nine cases logged twice give 18 events. The loop below indexes by position, so a wrong size
    // has to stop the test here.
    ASSERT_EQ(names.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Case i owns positions 2i and 2i + 1: the last case, with i = 8, is read at 16 and 17.
        EXPECT_EQ(names[2 * i], cases[i].sent) << cases[i].given;
        EXPECT_EQ(names[2 * i + 1], cases[i].sent) << cases[i].given;
        const bool changed = std::string(cases[i].given) != cases[i].sent;
        const std::string warning = std::string("Analytics: event name \"") + cases[i].given +
                                    "\" is not one the service accepts; it is sent as \"" + cases[i].sent +
                                    "\"";
        // One warning for the two calls shows that it is given once per name while the renaming
        // happens both times. A name that passes unchanged must give none.
        EXPECT_EQ(platform::Debug::CountLogged(warning), changed ? 1 : 0) << cases[i].given;
    }
}

// Covers both routes by which a parameter name comes in: as text next to its value and inside a
// prepared Parameter. The lookups use the corrected names, "Level_Key" and "score".
TEST_F(FirebaseSetupTest, ParameterNamesAreNormalisedToo) {
    auto& setup = Place("");
    Frame();
    Deliver();
    setup.LogEvent("Level no  2  Started", "Level Key", "Level_2");
    setup.LogEvent("Prepared", fb::Parameter("_score", 1.5));
    const auto events = fb::AnalyticsLog::CurrentSession();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Level_no_2_Started");
    ASSERT_NE(events[0].Find("Level_Key"), nullptr);
    EXPECT_EQ(events[0].Find("Level_Key")->text, "Level_2");
    ASSERT_NE(events[1].Find("score"), nullptr);
    EXPECT_DOUBLE_EQ(events[1].Find("score")->real, 1.5);
}
