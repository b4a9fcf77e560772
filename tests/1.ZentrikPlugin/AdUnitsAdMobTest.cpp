// The AdMob full-screen units: the advance-wrap-stop id fallback, test ids and requests, the members'
// lines, showing and reloading, the rewarded bus events, and reports of impressions and paid events.
#include <gtest/gtest.h>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdTierShow.h"
#include "AdUnitsTestSupport.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/sdk/solar/SolarEngine.h"

using adtest::AdMobId;
using adtest::AdWorld;

namespace {

// Writes down the plugin bus events in the order they arrive.
class BusRecorder : public platform::Behaviour {
  public:
    std::vector<std::string> events;
    // Listening starts when the component is enabled, so a test has to create the recorder before
    // it shows an ad, or the Showing event is missed.
    void OnEnable() override {
        EventManager::AddListener<RewardedVideoShowing>(
            platform::Delegate<void(RewardedVideoShowing&)>(this, &BusRecorder::Showing));
        EventManager::AddListener<RewardedVideoCompletedEvent>(
            platform::Delegate<void(RewardedVideoCompletedEvent&)>(this, &BusRecorder::Completed));
        EventManager::AddListener<RewardedVideoNotCompletedEvent>(
            platform::Delegate<void(RewardedVideoNotCompletedEvent&)>(this, &BusRecorder::NotCompleted));
    }
    void Showing(RewardedVideoShowing&) { events.push_back("Showing"); }
    void Completed(RewardedVideoCompletedEvent&) { events.push_back("Completed"); }
    void NotCompleted(RewardedVideoNotCompletedEvent&) { events.push_back("NotCompleted"); }
};

// Adds to AdWorld what these tests read back: bus events, analytics entries and recorded
// impressions. Most tests step the network by hand: an answer or ad callback reaches the unit at
// Deliver(), so the state between a request and its answer can be checked.
class AdUnitsAdMob : public AdWorld {
  protected:
    BusRecorder& Recorder() { return platform::GameObject::Create("Recorder").AddComponent<BusRecorder>(); }
    // Adds one for each entry of the current session whose name matches exactly.
    static int Impressions(std::string_view name) {
        int n = 0;
        for (const auto& e : platform::sdk::firebase::AnalyticsLog::CurrentSession()) n += e.name == name;
        return n;
    }
    static std::vector<platform::sdk::solar::RecordedImpression> Solar() {
        return platform::sdk::solar::SolarEngine::RecordedImpressions();
    }
    // The flag says whether the user had earned the reward when the ad was closed. The unit reacts
    // at the following Deliver().
    static void CloseAd(bool earned) { platform::sdk::Sandbox::Current().CloseShownAd(earned); }
};

// The id list is walked with nextAdLoadDelay between attempts; success puts Priority back to 0; after the
// last failure the cycle ends quietly and the next LoadAd starts again at the first id.
TEST_F(AdUnitsAdMob, FallbackAdvancesWrapsAndStops) {
    // One row is one pass through an id list; fills[i] says whether the id at index i gets an ad.
    struct Case {
        const char* what;
        std::vector<bool> fills;
        bool endsReady;
    } cases[] = {
        {"only the third works", {false, false, true}, true},
        {"all fail", {false, false, false}, false},
        {"first works", {true, false, false}, false},
    };
    int block = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case ids of its own (10 to 12, 20 to 22, 30 to 32), so the load counts start
        // from zero in each.
        ++block;
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < c.fills.size(); ++i) {
            ids.push_back(AdMobId(block * 10 + static_cast<int>(i)));
            Fill(ids.back(), c.fills[i]);
        }
        auto& unit = AddReady<AdMobInterstitialLo>(ids);
        unit.nextAdLoadDelay = 0.5f;
        unit.LoadAd();

        std::size_t attempts = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The first id is asked by LoadAd itself, the later ones by the delayed retry at the
            // end of the previous round.
            ASSERT_EQ(LoadsOf(ids[i]), 1) << "attempt on id " << i + 1;
            ++attempts;
            Deliver();
            if (c.fills[i]) break;
            const bool last = i + 1 == ids.size();
            // The line carries the index that failed, i, although it is read after the unit has
            // moved on.
            EXPECT_TRUE(
                Logged("Priority " + std::to_string(i) + " : Admob Interstitial Lo ad failed to load an ad " +
                       "with error : Code: 3, Message: No fill., Domain: com.google.android.gms.ads"));
            // After a failure with ids left, a retry is pending and the cycle counts as running;
            // after the last id neither holds. With three ids that is true, true, false.
            EXPECT_EQ(unit.LoadingCycleRunning(), !last);
            EXPECT_EQ(unit.IsInvoking("LoadAd"), !last);
            EXPECT_FALSE(unit.AdReady());
            if (last) break;
            Run(0.3f);  // not yet: the delay is counted from the failure
            EXPECT_EQ(LoadsOf(ids[i + 1]), 0) << "after id " << i + 1;
            // 0.3 + 0.3 = 0.6 s passes the 0.5 s delay, so the next id has been asked when the
            // loop comes round. The first 0.3 s alone must not be enough.
            Run(0.3f);
        }
        const bool filled = std::find(c.fills.begin(), c.fills.end(), true) != c.fills.end();
        EXPECT_EQ(unit.AdReady(), filled);
        // Holds for both outcomes: a success resets the index, and a failure on the last id wraps
        // it.
        EXPECT_EQ(unit.Priority, 0);
        EXPECT_FALSE(unit.LoadingCycleRunning());
        if (!filled) {
            EXPECT_EQ(attempts, ids.size());
            // Twice the retry delay, so a retry wrongly left scheduled would show up as a second
            // load of the first id.
            Run(1.0f);
            EXPECT_EQ(LoadsOf(ids[0]), 1) << "nothing more is scheduled";
            unit.LoadAd();
            EXPECT_EQ(LoadsOf(ids[0]), 2) << "a new cycle starts at the first id";
        }
        // The failing case has just started another load; answering it here keeps it from being
        // delivered in the middle of the next case.
        Deliver();
    }
}

// Both units have a second id to move to, so a line written after the step would read Priority 1.
// The app-open unit's wording and its spacing before the colon differ from the interstitial's, and
// both are pinned here.
TEST_F(AdUnitsAdMob, FailureLineNamesThePriorityBeforeItMoves) {
    auto& hi = AddReady<AdmobInterstitialHi>({AdMobId(1), AdMobId(2)});
    auto& lo = AddReady<AdMobAppOpenLo>({AdMobId(3), AdMobId(4)});
    for (auto* id : {&hi.adIds[0], &lo.adIds[0]}) Fill(*id, false);
    hi.LoadAd();
    lo.LoadAd();
    Deliver();
    bool hiLine = false, loLine = false;
    for (const auto& line : Lines()) {
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the error text after it open.
        hiLine |=
            line.rfind("Priority 0 : Admob Interstitial Hi ad failed to load an ad with error : ", 0) == 0;
        loLine |=
            line.rfind("Priority 0 : Admob Splash Lo Admob App OpenLo ad failed to load an ad with error:",
                       0) == 0;
    }
    EXPECT_TRUE(hiLine) << ::testing::PrintToString(Lines());
    EXPECT_TRUE(loLine) << ::testing::PrintToString(Lines());
}

// Every member: its test id and request keyword, and the loading, loaded and showing lines it writes.
TEST_F(AdUnitsAdMob, MembersLoadTheirTestIdWithTheirRequestAndWriteTheirLines) {
    // A row holds a function that adds its class, so one loop body can run all members. The cast
    // below relies on each class in the table deriving from AdMobFullScreenAd.
    struct Case {
        const char* className;
        AbstractAd& (*add)(platform::GameObject&);
        const char* testId;
        bool keyword;
        const char* loading;
        const char* loadedPrefix;
        const char* showing;  // "" for the rewarded members, which show without a line
    } cases[] = {
        {"AdMobAppOpenHi", &adtest::AddUnit<AdMobAppOpenHi>, "ca-app-pub-3940256099942544/3419835294", false,
         "Loading the Admob Splash Hi ad.",
         "Admob Splash Hi ad loaded with response : ", "Showing Admob Splash Hi ad."},
        {"AdMobAppOpenLo", &adtest::AddUnit<AdMobAppOpenLo>, "ca-app-pub-3940256099942544/3419835294", false,
         "Loading the Admob Splash Lo.",
         "Admob Splash Lo loaded with response : ", "Showing Admob Splash Lo."},
        {"AdmobInterstitialHi", &adtest::AddUnit<AdmobInterstitialHi>,
         "ca-app-pub-3940256099942544/1033173712", true, "Loading the Admob Interstitial Hi ad.",
         "Admob Interstitial Hi ad loaded with response : ", "Showing Admob Interstitial Hi ad."},
        {"AdMobInterstitialLo", &adtest::AddUnit<AdMobInterstitialLo>,
         "ca-app-pub-3940256099942544/1033173712", true, "Loading the Admob Interstitial Lo ad.",
         "Admob Interstitial Lo ad loaded with response : ", "Showing Admob Interstitial Lo ad."},
        {"AdMobRewardedHi", &adtest::AddUnit<AdMobRewardedHi>, "ca-app-pub-3940256099942544/5224354917", true,
         "Loading the Admob RewardedVideo Hi ad.", "Admob RewardedVideo Hi ad loaded with response : ", ""},
        {"AdMobRewardedLo", &adtest::AddUnit<AdMobRewardedLo>, "ca-app-pub-3940256099942544/5224354917", true,
         "Loading the Admob RewardedVideo Lo ad.", "Admob RewardedVideo Lo ad loaded with response : ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Lines of the previous member must not satisfy the checks for this one.
        platform::Debug::ClearCaptured();
        auto& object = platform::GameObject::Create(c.className);
        auto& unit = static_cast<AdMobFullScreenAd&>(c.add(object));
        unit.debugAd = true;
        unit.isTestAd = true;
        unit.InitializeAd();
        EXPECT_FALSE(unit.isInit) << "test mode still needs the scene's ids";
        // This id only gets initialisation past the empty-list check; in test mode the load below
        // asks for the member's test id instead.
        unit.adIds = {AdMobId(99)};
        unit.InitializeAd();
        // Hi and Lo of a format share one test id, so loads are compared with a count taken just
        // before and not with a fixed number.
        const auto loadsBefore = platform::sdk::Sandbox::Current().Loads().size();
        unit.LoadAd();
        const auto& loads = platform::sdk::Sandbox::Current().Loads();
        ASSERT_EQ(loads.size(), loadsBefore + 1);
        EXPECT_EQ(loads.back().adUnitId, c.testId);
        EXPECT_EQ(loads.back().keywords,
                  c.keyword ? std::vector<std::string>{"unity-admob-sample"} : std::vector<std::string>{});
        EXPECT_TRUE(Logged(c.loading));
        Deliver();
        ASSERT_TRUE(unit.AdReady());
        bool loaded = false;
        // The length check demands some response text after the prefix, so a line that stops at
        // the colon does not count as loaded.
        for (const auto& line : Lines())
            loaded |= line.rfind(c.loadedPrefix, 0) == 0 && line.size() > strlen(c.loadedPrefix);
        EXPECT_TRUE(loaded) << ::testing::PrintToString(Lines());

        unit.ShowAd();
        EXPECT_FALSE(unit.AdReady());
        // Reads the first character: an empty string begins with its terminator, which is false,
        // so the rewarded rows skip the check.
        if (*c.showing) {
            EXPECT_TRUE(Logged(c.showing));
        }
        // Counted while the ad is still open, so the one extra load below can only come from the
        // close.
        const int loadsOfTestId = LoadsOf(c.testId);
        CloseAd(false);
        Deliver();
        EXPECT_EQ(LoadsOf(c.testId), loadsOfTestId + 1) << "closing loads again";
        // Answers the reload, so no load of this member is in flight when the next row takes its
        // own counts.
        Deliver();
    }
}

// The unit has a single id, so both loads are counted on it. No time is run between the close and
// the second load, which shows that a reload after closing does not wait for nextAdLoadDelay as a
// retry after a failure does.
TEST_F(AdUnitsAdMob, ClosingAShownInterstitialLoadsTheNextAtOnce) {
    auto& unit = AddReady<AdmobInterstitialHi>({AdMobId(1)});
    unit.LoadAd();
    Deliver();
    ASSERT_TRUE(unit.AdReady());
    unit.ShowAd();
    EXPECT_TRUE(Logged("Showing Admob Interstitial Hi ad."));
    EXPECT_FALSE(unit.AdReady());
    unit.ShowAd();  // the ad is on screen: nothing to show again
    EXPECT_TRUE(Logged("Admob Interstitial Hi ad is not ready yet."));
    CloseAd(false);
    Deliver();
    EXPECT_TRUE(Logged("Admob Interstitial Hi ad full screen content closed."));
    // One load from the test and one from the close; the refused second ShowAd added none.
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 2);
    Deliver();
    EXPECT_TRUE(unit.AdReady());
}

// A show request that finds the unit not ready starts a load; an ad on screen is not ready, but it is
// never destroyed for that load: the load waits until the ad has closed.
TEST_F(AdUnitsAdMob, ARewardedRequestWhileTheAdIsOnScreenWaitsForItToClose) {
    auto& recorder = Recorder();
    auto& unit = AddReady<AdMobRewardedHi>({AdMobId(1)});
    unit.LoadAd();
    Deliver();
    ASSERT_TRUE(AdTierShow::TryShow(&unit, AdTierShow::kRewardedHi, true));
    Deliver();
    // Kept to compare with the ad on screen after the second request: the same shownAt means it
    // was not replaced by a fresh one.
    const auto watched = platform::sdk::Sandbox::Current().ShownAd();
    ASSERT_TRUE(watched);

    EXPECT_FALSE(AdTierShow::TryShow(&unit, AdTierShow::kRewardedHi, true)) << "another rewarded button";
    Deliver();
    const auto still = platform::sdk::Sandbox::Current().ShownAd();
    ASSERT_TRUE(still) << "the ad being watched stays on screen";
    EXPECT_EQ(still->shownAt, watched->shownAt) << "the same ad, not another";
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 1) << "no load while the ad is on screen";

    CloseAd(true);
    Deliver();
    // The refused request must not raise a second Showing, and the reward still belongs to the
    // first ad.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Showing", "Completed"})) << "its reward is paid";
    // The refused request and the close both call for a load, yet only one follows: 1 before the
    // close, 2 after it.
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 2) << "the load follows the close";
    Deliver();
    EXPECT_TRUE(unit.AdReady());
}

// Show requests that come faster than the network answers do not restart the load in flight.
TEST_F(AdUnitsAdMob, AnInterstitialAskedForEveryFiveSecondsAtTenSecondsLatencyIsShown) {
    auto& unit = AddReady<AdmobInterstitialHi>({AdMobId(1)});
    platform::sdk::AdUnitBehaviour slow;
    slow.latencySeconds = 10;
    platform::sdk::Sandbox::Current().SetAdUnit(unit.adIds[0], slow);
    platform::sdk::Sandbox::Current().SetManualDelivery(false);  // answers come by the clock
    bool shown = false;
    // Each round lasts 100 x 0.05 = 5 s. The request at 0 s starts the load, the one at 5 s finds
    // it in flight, and the answer is due at about 10 s, so a request at 10 or 15 s can show the
    // ad. If each request restarted the load, the 10 s answer would never arrive within the 5 s
    // gaps and all six would fail.
    for (int request = 0; request < 6 && !shown; ++request) {
        shown = AdTierShow::TryShow(&unit, AdTierShow::kInterstitialHi, true);
        for (int frame = 0; frame < 100; ++frame) engine.Tick(0.05f);  // 5 s
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(platform::sdk::Sandbox::Current().IsShowingAd());
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 1) << "the load in flight was never restarted";
}

TEST_F(AdUnitsAdMob, AdsRemovedStopsLoadsAndSilencesTheNonRewardedShows) {
    auto& inter = AddReady<AdmobInterstitialHi>({AdMobId(1)});
    auto& appOpen = AddReady<AdMobAppOpenHi>({AdMobId(2)});
    auto& rewarded = AddReady<AdMobRewardedHi>({AdMobId(3)});
    // All three get an ad before the flag is set, so the silence below comes from the removal and
    // not from an empty unit.
    for (AbstractAd* unit : std::initializer_list<AbstractAd*>{&inter, &appOpen, &rewarded}) unit->LoadAd();
    Deliver();
    SetAdsRemoved(true);
    platform::Debug::ClearCaptured();

    inter.ShowAd();
    appOpen.ShowAd();
    // Not even the "not ready yet" line is written; the log was cleared just above, so it holds
    // only what these two calls produced.
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
    EXPECT_FALSE(platform::sdk::Sandbox::Current().IsShowingAd());

    rewarded.ShowAd();  // a loaded rewarded ad is still shown
    EXPECT_TRUE(platform::sdk::Sandbox::Current().IsShowingAd());

    // The rewarded unit refuses new loads like the others; with ads removed it can still show only
    // what it already holds.
    for (AbstractAd* unit : std::initializer_list<AbstractAd*>{&inter, &appOpen, &rewarded}) unit->LoadAd();
    EXPECT_TRUE(Logged("Admob Interstitial Hi Load Called But Ads Removed."));
    EXPECT_TRUE(Logged("Admob Splash Hi Load Called But Ads Removed."));
    EXPECT_TRUE(Logged("Admob RewardedVideo Hi Load Called But Ads Removed."));
}

TEST_F(AdUnitsAdMob, RewardedEarnedRaisesShowingThenCompletedAndReloadsOnClose) {
    auto& recorder = Recorder();
    auto& hi = AddReady<AdMobRewardedHi>({AdMobId(1)});
    auto& lo = AddReady<AdMobRewardedLo>({AdMobId(2)});
    // The casts give both list entries the same base pointer type, so one body can check Hi and
    // Lo.
    for (AdMobRewardedAd* unit : {static_cast<AdMobRewardedAd*>(&hi), static_cast<AdMobRewardedAd*>(&lo)}) {
        SCOPED_TRACE(unit == &hi ? "Hi" : "Lo");
        // Recorder and log are shared by both rounds; without clearing, Lo would see the events
        // and lines of Hi.
        recorder.events.clear();
        platform::Debug::ClearCaptured();
        unit->LoadAd();
        Deliver();
        unit->ShowAd();
        EXPECT_FALSE(unit->AdReady());
        // Lets the opening reach the unit before the ad is closed, keeping Showing ahead of
        // Completed.
        Deliver();
        CloseAd(true);
        Deliver();
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"Showing", "Completed"}));
        EXPECT_EQ(LoadsOf(unit->adIds[0]), 2) << "closing loads the next ad";
        const bool hiLines = Logged("Hi Rewarded Video Completed") &&
                             Logged("Hi Rewarded ad rewarded the user. Type: coins, amount: 1.");
        // The two lines must appear for Hi and must not both appear for Lo, so the comparison
        // checks presence in one round and absence in the other.
        EXPECT_EQ(hiLines, unit == &hi);
        // Takes in the reload of this round before the next unit starts.
        Deliver();
    }
}

TEST_F(AdUnitsAdMob, RewardedDismissedEarlyRaisesOnlyShowing) {
    auto& recorder = Recorder();
    auto& unit = AddReady<AdMobRewardedLo>({AdMobId(1)});
    unit.LoadAd();
    Deliver();
    unit.ShowAd();
    Deliver();
    CloseAd(false);
    Deliver();
    // Closing early raises neither Completed nor NotCompleted. A listener cannot take NotCompleted
    // as the sign of a skipped ad; the next test gets it from an ad that failed to open.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Showing"}));
}

TEST_F(AdUnitsAdMob, RewardedThatFailsToOpenTellsTheGameAndReloads) {
    auto& recorder = Recorder();
    auto& unit = AddReady<AdMobRewardedHi>({AdMobId(1)});
    // Only the opening fails; the load itself succeeds, so ShowAd has an ad to work with and
    // Showing is raised first.
    platform::sdk::Sandbox::Current().SetFailToShow(unit.adIds[0], true);
    unit.LoadAd();
    Deliver();
    unit.ShowAd();
    Deliver();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Showing", "NotCompleted"}));
    bool line = false;
    for (const auto& l : Lines())
        line |= l.rfind("Admob RewardedVideo Hi ad failed to open full screen content with error : ", 0) == 0;
    EXPECT_TRUE(line) << ::testing::PrintToString(Lines());
    // No ad was ever closed here, so the second load comes from the failure to open.
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 2);
}

// No LoadAd comes first. An interstitial in this state would write its "is not ready yet" line;
// the rewarded unit stays silent, so the caller has to check readiness itself.
TEST_F(AdUnitsAdMob, RewardedShowWithoutAnAdSaysNothingAndRaisesNothing) {
    auto& recorder = Recorder();
    auto& unit = AddReady<AdMobRewardedHi>({AdMobId(1)});
    unit.ShowAd();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(Lines().empty());
}

// Two loads in flight at once (a show request while the first is under way): only the newer load's
// answer counts, so the ad that is shown is reported once and the unit does not advance twice.
TEST_F(AdUnitsAdMob, OverlappingLoadsAreAnsweredOnceAndReportedOnce) {
    // The impression count below is read from the Firebase analytics log, so Firebase is marked as
    // initialised before the ad is shown.
    FirebaseSetup::Instance()->isInit = true;
    auto& unit = AddReady<AdMobInterstitialLo>({AdMobId(1), AdMobId(2)});
    unit.LoadAd();
    unit.LoadAd();
    // Both answers arrive in this one call. The first load's answer is stale by then and must
    // leave no line and no second ad.
    Deliver();
    EXPECT_TRUE(unit.AdReady());
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.rfind("Admob Interstitial Lo ad loaded with response : ", 0) == 0;
                            }),
              1);
    unit.ShowAd();
    Deliver();
    CloseAd(false);
    Deliver();
    // Two loads and one show still give one entry in the analytics log and one in the SolarEngine
    // records.
    EXPECT_EQ(Impressions("AppOpen_Inter_Rewarded_Impression"), 1);
    EXPECT_EQ(Solar().size(), 1u);
    EXPECT_EQ(Solar().back().attributes.ad_type, static_cast<int>(AdType::Interstitial));
    EXPECT_EQ(Solar().back().attributes.mediation_platform, "ad_mob");

    // Two failing loads in flight: one step along the list, one retry.
    auto& second = AddReady<AdmobInterstitialHi>({AdMobId(11), AdMobId(12), AdMobId(13)});
    Fill(second.adIds[0], false);
    second.LoadAd();
    second.LoadAd();
    Deliver();
    // One step takes the index from 0 to 1; counting both failures would give 2 and skip the
    // second id without trying it.
    EXPECT_EQ(second.Priority, 1);
    // The cycle is still running because the retry on the second id is pending.
    EXPECT_TRUE(second.LoadingCycleRunning());
}

TEST_F(AdUnitsAdMob, PaidEventsAreReportedEvenWithoutAdapterInformation) {
    auto& unit = AddReady<AdMobRewardedLo>({AdMobId(1)});
    platform::sdk::AdUnitBehaviour behaviour;
    // The ad is served without adapter details. The impression must still be recorded, with the ad
    // type of the unit that showed it.
    behaviour.adapterInfo = false;
    behaviour.latencySeconds = 0.1;
    LoadAndShowServedAs(unit, behaviour);
    ASSERT_EQ(Solar().size(), 1u);
    EXPECT_EQ(Solar()[0].attributes.ad_type, static_cast<int>(AdType::RewardedVideo));
}

TEST_F(AdUnitsAdMob, ANewLoadOverAReadyAdClearsReadiness) {
    auto& unit = AddReady<AdmobInterstitialHi>({AdMobId(1)});
    unit.LoadAd();
    Deliver();
    ASSERT_TRUE(unit.AdReady());
    unit.LoadAd();  // the held ad is destroyed before the next load
    // Checked before Deliver(), while the new load is unanswered: readiness must drop at once,
    // because the ad it stood for is gone.
    EXPECT_FALSE(unit.AdReady());
    Deliver();
    EXPECT_TRUE(unit.AdReady());
}

}  // namespace
