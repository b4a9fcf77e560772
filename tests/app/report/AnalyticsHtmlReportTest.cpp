// The analytics report: what it counts from stored events, the page it writes (self-contained, escaped),
// and a seeded run of the real scenes with real (simulated) ads as its data.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/RewardedVideoOffer.h"
#include "app/AnalyticsHtmlReport.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/sdk/solar/SolarEngine.h"
#include "platform/testing/TestWorld.h"

using namespace platform;
namespace fb = platform::sdk::firebase;

namespace {

// Events built by hand or recorded by a simulated game run are turned into totals by From, then
// checked as numbers or as the text of the page that Html returns. The helpers nest: Event makes a
// bare event, WithText and WithReal take one by value and hand it back with one more parameter,
// and Impression chains all three. The first three tests need no engine; the later ones create a
// TestWorld before they touch the analytics log. Write goes from a log file to a page file and
// reports failure through its result and an error text.
fb::StoredEvent Event(std::int64_t session, double time, std::string name) {
    fb::StoredEvent e;
    e.session = session;
    e.engineTime = time;
    e.name = std::move(name);
    return e;
}

// The kind stays at its default here, while WithReal has to set Kind::Real for its number to be
// read.
fb::StoredEvent WithText(fb::StoredEvent e, std::string name, std::string value) {
    fb::StoredParameter p;
    p.name = std::move(name);
    p.text = std::move(value);
    e.parameters.push_back(p);
    return e;
}

fb::StoredEvent WithReal(fb::StoredEvent e, std::string name, double value) {
    fb::StoredParameter p;
    p.name = std::move(name);
    p.kind = fb::StoredParameter::Kind::Real;
    p.real = value;
    e.parameters.push_back(p);
    return e;
}

// The engine time is 5 for each impression, so in the first test they come after later events of
// session 2; that session's length is not checked.
fb::StoredEvent Impression(std::int64_t session, std::string network, std::string format, double value) {
    return WithReal(WithText(WithText(Event(session, 5, "ad_impression"), "ad_source", std::move(network)),
                             "ad_format", std::move(format)),
                    "value", value);
}

TEST(AnalyticsHtmlReport, CountsTheFunnelVideosAndRevenueFromTheEvents) {
    const std::vector<fb::StoredEvent> events = {
        Event(1, 0.2, "Session_Start_To_Main_Menu"),
        Event(1, 10, "Soda_Mode_Level_1_Started"),
        Event(1, 70, "Soda_Mode_Level_1_Completed"),
        Event(1, 80, "Soda_Mode_Level_2_Started"),
        Event(1, 140, "Soda_Mode_Level_2_Failed"),
        // A declined time-up logs the panel's loss too: the same loss, counted once.
        WithText(Event(1, 140, "Soda_Level_Fail"), "Level_Fail_Key", "Level_2"),
        Event(2, 9, "Beach_Mode_Level_1_Started"),
        // A declined revival logs only the panel's loss.
        WithText(Event(2, 12, "Beach_Level_Fail"), "Level_Fail_Key", "Level_1"),
        WithText(Event(2, 20, "Rewarded_Video_Watched_"), "Rewarded_Video_Watched_Key", "On_Magnet_Ability"),
        WithText(Event(2, 30, "Rewarded_Video_Watched"), "Rewarded_Video_Watched_Key",
                 "On_Multiplier_Pointer"),
        WithText(Event(2, 40, "Rewarded_Video_Watched_"), "Rewarded_Video_Watched_Key", "On_Magnet_Ability"),
        Impression(2, "AppLovin", "REWARDED", 0.012),
        Impression(2, "AppLovin", "REWARDED", 0.008),
        Impression(2, "Unity", "INTER", std::numeric_limits<double>::quiet_NaN()),
        // Not a level event: the mode and number must both be there.
        Event(2, 50, "_Mode_Level_1_Completed"),
    };
    // The two impressions differ only in ad_type: 0 has to appear as RewardedVideo, and the
    // unknown 77 has to be kept under its number, not dropped.
    sdk::solar::RecordedImpression solar;
    solar.attributes.mediation_platform = "ad_mob";
    solar.attributes.ad_platform = "AdMob";
    solar.attributes.ad_type = 0;
    solar.attributes.ecpm = 1500;
    solar.attributes.currency_type = "EUR";
    sdk::solar::RecordedImpression odd = solar;
    odd.attributes.ad_type = 77;

    const auto r = AnalyticsHtmlReport::From(events, {solar, odd});
    ASSERT_EQ(r.sessions.size(), 2u);
    EXPECT_EQ(r.sessions[0].levelsStarted, 2);
    EXPECT_EQ(r.sessions[0].levelsCompleted, 1);
    EXPECT_EQ(r.sessions[0].levelsFailed, 1);
    // Length runs from the session's first event to its last, not from zero: 140 - 0.2 = 139.8.
    EXPECT_DOUBLE_EQ(r.sessions[0].length, 139.8);
    // The event name counts with and without its trailing underscore: two videos for the magnet
    // and one for the pointer.
    EXPECT_EQ(r.sessions[1].rewardedVideos, 3);
    // The impression whose value is not a number still counts as shown; only its revenue is
    // ignored.
    EXPECT_EQ(r.sessions[1].adImpressions, 3);
    // Asserted first, because at() throws on a missing key and would hide which mode was lost.
    ASSERT_EQ(r.funnel.count("Soda"), 1u);
    EXPECT_EQ(r.funnel.at("Soda").started, 2);
    EXPECT_EQ(r.funnel.at("Soda").byLevel.at(2).failed, 1);
    EXPECT_EQ(r.funnel.at("Beach").started, 1);
    // This loss exists only as Beach_Level_Fail, so the mode comes from the event's name and the
    // level from its Level_1 parameter.
    EXPECT_EQ(r.funnel.at("Beach").byLevel.at(1).failed, 1);
    EXPECT_EQ(r.sessions[1].levelsFailed, 1);
    // Soda and Beach only: the event with nothing before _Mode_ must not open a third entry under
    // an empty name.
    EXPECT_EQ(r.funnel.size(), 2u);
    EXPECT_EQ(r.rewarded.at("On_Magnet_Ability"), 2);
    EXPECT_EQ(r.rewarded.at("On_Multiplier_Pointer"), 1);
    // Adverts are grouped by source and format together, so the two AppLovin videos share a line:
    // 0.012 + 0.008 = 0.02.
    const auto& max = r.firebaseAds.at({"AppLovin", "REWARDED"});
    EXPECT_EQ(max.impressions, 2);
    EXPECT_NEAR(max.revenue, 0.02, 1e-12);
    EXPECT_EQ(r.firebaseAds.at({"Unity", "INTER"}).revenue, 0.0)
        << "a value that is not a number earns nothing";
    const auto& admob = r.solarAds.at({"ad_mob / AdMob", "RewardedVideo"});
    EXPECT_DOUBLE_EQ(admob.revenue, 1.5) << "an eCPM of 1500 is 1.5 per impression";
    EXPECT_EQ(admob.currency, "EUR");
    EXPECT_EQ(r.solarAds.count({"ad_mob / AdMob", "type 77"}), 1u);
}

TEST(AnalyticsHtmlReport, ThePageIsSelfContainedAndEscapesTheStoredTexts) {
    // Markup is planted in three places that reach the page: a video's placement, an ad source
    // and, below, the name of the data file.
    const std::vector<fb::StoredEvent> events = {
        Event(1, 1, "Valentine_Mode_Level_3_Started"),
        WithText(Event(1, 2, "Rewarded_Video_Watched_"), "Rewarded_Video_Watched_Key",
                 "<script>alert('x')</script>&"),
        Impression(1, "<img src=x>", "BANNER", 0.001),
    };
    const std::string html = AnalyticsHtmlReport::From(events, {}).Html("/tmp/<data>/analytics.db");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // This also pins the order of escaping: if & were replaced after <, the page would hold
    // &amp;lt; in place of &lt;.
    EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;"), std::string::npos);
    EXPECT_NE(html.find("/tmp/&lt;data&gt;/analytics.db"), std::string::npos);
    for (const char* outside : {"http://", "https://", "src=\"", "href=\"", "@import", "url("})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_NE(html.find("Valentine"), std::string::npos);
}

TEST(AnalyticsHtmlReport, NoDataStillMakesAPage) {
    const std::string html = AnalyticsHtmlReport::From({}, {}).Html("nowhere");
    EXPECT_NE(html.find("No level was started."), std::string::npos);
    // The closing tag shows that the page was written to its end, not cut off where the data ran
    // out.
    EXPECT_NE(html.find("</html>"), std::string::npos);
}

// A seeded run of the real boot, splash and menu scenes, with a level's events and rewarded videos played
// on the simulated networks, is the report's data.
TEST(AnalyticsHtmlReport, ReportsASeededRunOfTheGame) {
    TestWorld world({.seed = 77});
    Scenes::RegisterAll();
    world.LoadScene("Boot");
    // The result is thrown away by the comma operator in the conditions below: each check first
    // delivers the waiting SDK callbacks and then looks at the state they may have changed.
    auto deliver = [&] {
        world.DeliverSdk();
        return false;
    };
    world.AdvanceUntil([&] { return deliver(), HybridAdManager::Instance()->IsRewardedReady(); }, 20.0f);
    // The wait above is bounded, so its success is asserted before the test goes on.
    ASSERT_TRUE(HybridAdManager::Instance()->IsRewardedReady());
    auto* firebase = FirebaseSetup::Instance();
    for (int level = 1; level <= 3; ++level) {
        // Level 2 is the one that fails, which gives the 3 started, 2 completed and 1 failed
        // expected below.
        firebase->LogEvent("Soda_Mode_Level_" + std::to_string(level) + "_Started");
        firebase->LogEvent("Soda_Mode_Level_" + std::to_string(level) +
                           (level == 2 ? "_Failed" : "_Completed"));
    }
    // It has to be a Behaviour: a delegate to a member function is accepted only for engine
    // objects.
    struct Grantee : Behaviour {
        int grants = 0;
        void Grant() { ++grants; }
    };
    auto& grantee = GameObject::Create("Grantee").AddComponent<Grantee>();
    // The boot flow may still change scenes during the waits, and an object destroyed with its
    // scene could not receive the grants.
    DontDestroyOnLoad(grantee.gameObject());
    for (int video = 0; video < 2; ++video) {
        // An advert the game opened by itself is closed as not completed, so that it cannot add to
        // the two grants.
        if (sdk::Sandbox::Current().IsShowingAd()) sdk::Sandbox::Current().CloseShownAd(false);
        world.AdvanceUntil([&] { return deliver(), HybridAdManager::Instance()->IsRewardedReady(); }, 20.0f);
        // The offer only requests the video; the grant arrives later through the delegate, once
        // the advert is closed as completed and the callbacks are delivered.
        ASSERT_EQ(RewardedVideoOffer::Offer("On_Magnet_Ability",
                                            RewardedAdCompletedCallBackDelegate(&grantee, &Grantee::Grant)),
                  RewardedOfferResult::VideoRequested);
        world.AdvanceUntil([&] { return deliver(), sdk::Sandbox::Current().IsShowingAd(); }, 5.0f);
        sdk::Sandbox::Current().CloseShownAd(true);
        world.Advance(0.5f);
        world.DeliverSdk();
    }
    world.Advance(1.0f);
    world.DeliverSdk();
    EXPECT_EQ(grantee.grants, 2);

    const auto file = fb::AnalyticsLog::CurrentFile();
    const auto out = world.dataDir() / "report.html";
    std::string error;
    ASSERT_TRUE(AnalyticsHtmlReport::Write(file, out, error)) << error;
    // The same log is read again, so these totals and the written page rest on the same stored
    // events.
    const auto r = AnalyticsHtmlReport::From(fb::AnalyticsLog::Read(file),
                                             sdk::solar::SolarEngine::RecordedImpressions());
    ASSERT_EQ(r.sessions.size(), 1u);
    EXPECT_EQ(r.funnel.at("Soda").started, 3);
    EXPECT_EQ(r.funnel.at("Soda").completed, 2);
    EXPECT_EQ(r.funnel.at("Soda").failed, 1);
    EXPECT_EQ(r.rewarded.at("On_Magnet_Ability"), 2);
    // Both maps are summed because an impression may be reported by either path, and the bound is
    // a minimum because other adverts may have been shown.
    int shownImpressions = 0;
    for (const auto& [key, line] : r.firebaseAds) shownImpressions += line.impressions;
    for (const auto& [key, line] : r.solarAds) shownImpressions += line.impressions;
    EXPECT_GE(shownImpressions, 2) << "the two videos were reported";

    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("On_Magnet_Ability"), std::string::npos);
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    // A .partial file left beside the page would mean that the write was not finished.
    EXPECT_FALSE(std::filesystem::exists(out.string() + ".partial"));
}

// Levels played by the computer player from a seed: every level it played is in the funnel.
TEST(AnalyticsHtmlReport, ReportsASeededAutoplayRun) {
    std::filesystem::current_path(WC_SOURCE_ROOT);  // as the game runs: beside its assets
    constexpr int kLevels = 3;
    // Here the world delivers SDK callbacks itself, so the frame callback below needs nothing but
    // Step.
    TestWorld world({.seed = 21, .manualSdkDelivery = false});
    sdk::Sandbox::Current().LoadSettings();
    Scenes::RegisterAll();
    AutoPlaySessionOptions options;
    options.levels = kLevels;
    options.player.seed = 21;
    AutoPlaySession session(options);
    // The cap is 3 * 60 * 60 * 8 = 86400 frames, eight minutes a level at 60 frames a second, so a
    // stuck run ends in a failed assertion.
    const auto reports = session.Run([&] { world.Step(); }, static_cast<long>(kLevels) * 60 * 60 * 8);
    ASSERT_EQ(static_cast<int>(reports.size()), kLevels);
    int won = 0;
    for (const auto& r : reports) won += r.won() ? 1 : 0;

    const auto r = AnalyticsHtmlReport::From(fb::AnalyticsLog::Read(fb::AnalyticsLog::CurrentFile()),
                                             sdk::solar::SolarEngine::RecordedImpressions());
    int started = 0, completed = 0, failed = 0;
    for (const auto& [mode, f] : r.funnel) started += f.started, completed += f.completed, failed += f.failed;
    EXPECT_EQ(started, kLevels);
    EXPECT_EQ(completed, won);
    // A level that was not won must be logged as failed exactly once, whatever ended it; a loss
    // counted twice would push the sum above three.
    EXPECT_EQ(completed + failed, kLevels) << "every level ended in the funnel";
    const std::string html = r.Html("autoplay");
    EXPECT_NE(html.find("Level funnel per mode"), std::string::npos);
    EXPECT_EQ(html.find("No level was started."), std::string::npos);
}

TEST(AnalyticsHtmlReport, AnUnwritableTargetIsAnError) {
    TestWorld world;
    std::string error;
    // The parent folder is never created, and Write must report that instead of making it.
    EXPECT_FALSE(AnalyticsHtmlReport::Write(fb::AnalyticsLog::CurrentFile(),
                                            world.dataDir() / "missing-folder" / "report.html", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
}

}  // namespace
