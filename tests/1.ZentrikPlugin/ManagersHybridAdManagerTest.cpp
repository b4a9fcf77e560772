// HybridAdManager: filing, tier fallbacks of every show kind, the stored rewarded callback, banner and MREC
// requests, app-state handling and the start-up timeline, with hand-driven units and the simulated SDKs in
// manual delivery.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "ManagersTestSupport.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/max/MaxSdk.h"

using namespace ads_test;
using platform::sdk::admob::AppState;
using platform::sdk::admob::AppStateEventNotifier;
using Strings = std::vector<std::string>;

namespace {

// Every kind and tier the manager files, AdMob serving the app-open tiers and MAX the others.
const std::vector<UnitSetup> kFullSet = {
    {"SHi", MediationNetwork::Admob, AdType::Splash, AdPriority::Hi},
    {"SLo", MediationNetwork::Admob, AdType::Splash, AdPriority::Lo},
    {"IHi", MediationNetwork::AppLovinMax, AdType::Interstitial, AdPriority::Hi},
    {"ILo", MediationNetwork::AppLovinMax, AdType::Interstitial, AdPriority::Lo},
    {"RHi", MediationNetwork::AppLovinMax, AdType::RewardedVideo, AdPriority::Hi},
    {"RLo", MediationNetwork::AppLovinMax, AdType::RewardedVideo, AdPriority::Lo},
    {"Banner", MediationNetwork::Admob, AdType::Banner, AdPriority::None},
    {"MRec", MediationNetwork::Admob, AdType::MREC, AdPriority::None},
    {"MaxBanner", MediationNetwork::AppLovinMax, AdType::Banner, AdPriority::None},
    {"MaxMRec", MediationNetwork::AppLovinMax, AdType::MREC, AdPriority::None},
};

class HybridAdManagerTest : public ManagerFixture<HybridAdManager> {
  protected:
    // First frame, the 1 s wait and both SDKs answering: units are loaded and reward handlers subscribed.
    void StartOnline() {
        Frame();
        // The delay has to pass before Deliver, because the SDK starts come after it and an
        // earlier delivery would have no answers to hand over.
        RunFor(HybridAdManager::kStartDelay);
        Deliver();
        RunFor(0.2);
        // Tests that use this helper see only what their own calls cause. One that checks start-up
        // loads or lines has to run these steps itself, without the clearing.
        journal.Take();
        platform::Debug::ClearCaptured();
    }
    // Raised through EventManager, as a subscriber would hear it. The manager reacts only after
    // start-up has subscribed its handlers, so a test that expects a grant calls StartOnline
    // first.
    void RaiseCompleted() { EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent); }
    void RaiseNotCompleted() { EventManager::RaiseEvent(AdEvents::RewardedVideoNotCompletedEvent); }
};

// A grant target that can be destroyed before its reward arrives.
class Granter : public platform::Behaviour {
  public:
    // Points to a counter owned by the test, which can still be read after the Granter and its
    // game object are destroyed.
    int* grants = nullptr;
    int* other = nullptr;
    void Grant() { ++*grants; }
    void GrantOther() { ++*other; }
};

}  // namespace

// --- filing

TEST_F(HybridAdManagerTest, FilesByKindAndTierTheUnitNearerTheEndWinsAndOtherTypesAreIgnored) {
    // Interstitials compete for one slot per tier, so the two Hi units collide even though their
    // networks differ. Banners are keyed by network: the two AdMob ones collide, while the MAX one
    // keeps an entry of its own.
    auto& manager = Build({
        {"IHiFirst", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Hi},
        {"IHiLast", MediationNetwork::AppLovinMax, AdType::Interstitial, AdPriority::Hi},
        {"BannerFirst", MediationNetwork::Admob, AdType::Banner, AdPriority::None},
        {"BannerLast", MediationNetwork::Admob, AdType::Banner, AdPriority::None},
        {"MaxBanner", MediationNetwork::AppLovinMax, AdType::Banner, AdPriority::None},
        {"Native", MediationNetwork::Admob, AdType::Native, AdPriority::Hi},
    });
    Frame();
    // The Native unit stands last and is also Hi, so it would have taken this slot if its type
    // were not ignored.
    EXPECT_EQ(manager.InterstitialDictionary.at(AdPriority::Hi).get(), &Unit("IHiLast"));
    EXPECT_EQ(manager.BannersDictionary.at(MediationNetwork::Admob).get(), &Unit("BannerLast"));
    EXPECT_EQ(manager.BannersDictionary.at(MediationNetwork::AppLovinMax).get(), &Unit("MaxBanner"));
    EXPECT_EQ(manager.InterstitialDictionary.size(), 1u);
    EXPECT_TRUE(manager.RewardedDictionary.empty());
    EXPECT_TRUE(manager.SplashDictionary.empty());
}

// --- show fallbacks

namespace {

// One state of the two tiers and what a show request must make of it. A ready tier is shown, an
// idle one (neither ready nor cycling) is asked to load, and a cycling one is left alone. In
// HiIdleLoReady the high tier is idle and the low one ready, which gives Hi.load, then Lo.show,
// and outcome 1.
struct FallbackCase {
    const char* name;
    // False leaves the high unit out of the set altogether, and hiReady and hiCycle are then not
    // used.
    bool hasHi;
    bool hiReady, hiCycle;
    bool loReady, loCycle;
    Strings calls;     // what the units were asked, for the kind with tiers "Hi" and "Lo"
    // "{K}" is compared literally and is not replaced by the kind's key. The test knows just the
    // two markers for a Hi and a Lo load; any other text counts as no load line expected.
    const char* line;  // written by the fallback besides the outcome (empty: none)
    int outcome;       // 0 = high tier shown, 1 = low tier shown, 2 = none
};

// Outcome 2 does not mean that no unit was called: HiCyclingLoIdle shows nothing, yet still starts
// a load of the low tier.
const std::vector<FallbackCase> kFallbackCases = {
    {"HiReady", true, true, false, true, false, {"Hi.show"}, "", 0},
    {"HiIdleLoReady", true, false, false, true, false, {"Hi.load", "Lo.show"}, "{K} Hi Load", 1},
    {"HiCyclingLoIdle", true, false, true, false, false, {"Lo.load"}, "{K} Lo Load", 2},
    {"BothCycling", true, false, true, false, true, {}, "", 2},
    {"HiMissingLoReady", false, false, false, true, false, {"Lo.show"}, "", 1},
};

struct Kind {
    const char* name;
    AdType type;
    const char* key;  // prefix of the unit labels and of the lines
    // Indexed by FallbackCase::outcome, so the order must stay high, low, none. The texts are
    // spelled out because they follow no common pattern: the low splash line has no "Lo", the low
    // rewarded line does.
    Strings outcomes;
    const char* missingHi;  // "" for the kind without missing-unit lines
};

// The space at the end of the missing-unit texts is part of the expected line and must not be
// trimmed.
const std::vector<Kind> kKinds = {
    {"Splash",
     AdType::Splash,
     "Splash",
     {"Splash Hi Show Called.", "Splash Show Called.", "No Splash Found and Called."},
     "No Splash Hi Found In Dictionary "},
    {"Interstitial",
     AdType::Interstitial,
     "Interstitial",
     {"Interstitial Hi Show Called.", "Interstitial Show Called.", "No Interstitial Found and Called."},
     "No Interstitial Hi Found In Dictionary "},
    {"Rewarded",
     AdType::RewardedVideo,
     "Rewarded",
     {"Rewarded Hi Show Called.", "Rewarded Lo Show Called.", "No Rewarded Found and Called."},
     ""},
};

}  // namespace

TEST_F(HybridAdManagerTest, EveryShowKindTriesHighThenLowAndStartsLoadsOfIdleTiers) {
    // Three kinds times five cases gives 15 rounds, each with a manager and units of its own.
    for (const Kind& kind : kKinds) {
        for (const FallbackCase& c : kFallbackCases) {
            SCOPED_TRACE(std::string(kind.name) + "/" + c.name);
            std::vector<UnitSetup> setups;
            if (c.hasHi) setups.push_back({"Hi", MediationNetwork::Admob, kind.type, AdPriority::Hi});
            setups.push_back({"Lo", MediationNetwork::Admob, kind.type, AdPriority::Lo});
            // The labels "Hi" and "Lo" come back in every round, so the previous units are let go
            // before new ones take their names.
            units.clear();
            auto& manager = Build(setups);
            Frame();
            if (c.hasHi) Unit("Hi").SetFlags(c.hiReady, c.hiCycle);
            Unit("Lo").SetFlags(c.loReady, c.loCycle);
            // Emptied after the first frame and the flags, so that c.calls can be compared as an
            // exact, ordered list.
            journal.Take();
            platform::Debug::ClearCaptured();

            switch (kind.type) {
                case AdType::Splash:
                    manager.ShowSplash();
                    break;
                case AdType::Interstitial:
                    manager.ShowInterstitial();
                    break;
                default:
                    // An empty callback is enough, since no reward is raised in this test.
                    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate([] {}));
                    break;
            }

            EXPECT_EQ(journal.Take(), c.calls);
            EXPECT_TRUE(Logged(kind.outcomes[c.outcome]));
            // The other two outcome lines must be absent, so a request reports exactly one
            // outcome.
            for (int other = 0; other < 3; ++other) {
                if (other != c.outcome) {
                    EXPECT_FALSE(Logged(kind.outcomes[other]));
                }
            }
            // Both texts end in "False" because the fallback starts a load only for a tier whose
            // loading cycle is not running.
            const std::string hiLoad =
                std::string(kind.key) + " Hi Load Called from Show.LoadingCycleRunning Status : False";
            const std::string loLoad =
                std::string(kind.key) + " Lo Load Called from Show.LoadingCycleRunning Status : False";
            // Comparing two truth values demands the line where the case names it and forbids it
            // everywhere else. For BothCycling both sides are false.
            EXPECT_EQ(Logged(hiLoad), std::string(c.line) == "{K} Hi Load");
            EXPECT_EQ(Logged(loLoad), std::string(c.line) == "{K} Lo Load");
            // Checked only when the high tier was left out and the kind has such a line; the
            // rewarded kind has none and is skipped.
            if (!c.hasHi && *kind.missingHi) {
                EXPECT_TRUE(Logged(kind.missingHi));
            }
            // Destroyed, and given a frame to go, before the next round builds its own manager.
            platform::Destroy(&manager.gameObject());
            Frame();
        }
    }
}

TEST_F(HybridAdManagerTest, ShowRequestsWithNothingFiledWriteTheMissingLinesAndNothingElse) {
    auto& manager = Build({});
    Frame();
    manager.ShowInterstitial();
    manager.ShowSplash();
    // Contributes only its outcome line to the list below, in keeping with the empty missingHi of
    // the rewarded kind.
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate([] {}));
    for (const char* line : {"No Interstitial Hi Found In Dictionary ",
                             "No Interstitial Lo Found In Dictionary ", "No Interstitial Found and Called.",
                             "No Splash Hi Found In Dictionary ", "No Splash Lo Found In Dictionary ",
                             "No Splash Found and Called.", "No Rewarded Found and Called."})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_FALSE(manager.IsRewardedReady());
}

TEST_F(HybridAdManagerTest, LinesStayOutOfTheLogWithDebugOff) {
    auto& manager = Build({}, /*debug=*/false);
    Frame();
    manager.ShowInterstitial();
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate([] {}));
    manager.ShowSplash();
    manager.HandleBanner(BannerFunctionToExecute::Show);
    AppStateEventNotifier::NotifyAppState(AppState::Background);
    AppStateEventNotifier::NotifyAppState(AppState::Foreground);
    // App-state notices take effect on delivery. Without this call the last two lines would be
    // missing simply because the handler had not run.
    Deliver();
    for (const char* line : {"No Interstitial Hi Found In Dictionary ", "No Interstitial Found and Called.",
                             "No Rewarded Found and Called.", "No Splash Found and Called.",
                             "App State changed to : Background", "Splash Called From OnAppStateChanged"})
        EXPECT_FALSE(Logged(line)) << line;
}

TEST_F(HybridAdManagerTest, IsRewardedReadyReadsEitherTierAndTouchesNothing) {
    auto& manager = Build(kFullSet);
    Frame();
    journal.Take();
    // All four combinations of the two tiers: the answer is true as soon as one of them is ready.
    const struct {
        bool hi, lo, expected;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        Unit("RHi").SetFlags(c.hi, false);
        Unit("RLo").SetFlags(c.lo, false);
        EXPECT_EQ(manager.IsRewardedReady(), c.expected);
    }
    // In the first row both tiers are idle, a state in which a show request would start loads. The
    // empty journal shows that asking for readiness does not.
    EXPECT_TRUE(journal.Take().empty());
}

// --- the stored rewarded callback

TEST_F(HybridAdManagerTest, RewardedCallbackRunsOnceOnlyAfterTheRewardAndANewerRequestReplacesIt) {
    auto& manager = Build(kFullSet);
    StartOnline();
    Unit("RHi").SetFlags(true, false);
    Strings order;
    manager.OnRewardedVideoCompleted = platform::Action(platform::Unowned([&] { order.push_back("host"); }));

    manager.ShowRewarded(
        RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { order.push_back("first"); })));
    // Replaces the callback of the request before it, which is why "first" appears nowhere in the
    // result.
    manager.ShowRewarded(
        RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { order.push_back("second"); })));
    EXPECT_TRUE(order.empty()) << "nothing is granted before the reward";
    RaiseCompleted();
    RaiseCompleted();
    // The first reward runs the host's action and then the stored callback. That callback is used
    // up, so the second reward adds "host" alone.
    EXPECT_EQ(order, (Strings{"host", "second", "host"}));
    EXPECT_TRUE(manager._rewardedAdCompletedCallBackDelegate.IsEmpty());
}

TEST_F(HybridAdManagerTest, RewardedCallbackIsDroppedWhenTheAdFailsToOpenOrNothingCanShow) {
    auto& manager = Build(kFullSet);
    StartOnline();
    int grants = 0;
    // The same grant serves all the requests below, so the counter would also reveal a callback
    // left over from an earlier step.
    const RewardedAdCompletedCallBackDelegate grant(platform::Unowned([&] { ++grants; }));

    Unit("RHi").SetFlags(true, false);
    manager.ShowRewarded(grant);
    // This event clears the stored callback, and the completed event right after it finds nothing
    // to run.
    RaiseNotCompleted();
    RaiseCompleted();
    EXPECT_EQ(grants, 0) << "failed to open";

    // With both tiers cycling, neither can be shown or asked to load, and the request ends in its
    // "none" outcome.
    Unit("RHi").SetFlags(false, true);
    Unit("RLo").SetFlags(false, true);
    manager.ShowRewarded(grant);
    EXPECT_TRUE(Logged("No Rewarded Found and Called."));
    RaiseCompleted();
    EXPECT_EQ(grants, 0) << "no tier could show";

    // Dismissed early: the callback stays until the next request replaces it.
    Unit("RLo").SetFlags(true, false);
    manager.ShowRewarded(grant);
    // No reward event is raised during this second, which is all the manager sees of an ad that
    // was closed early.
    RunFor(1);
    EXPECT_FALSE(manager._rewardedAdCompletedCallBackDelegate.IsEmpty());
}

TEST_F(HybridAdManagerTest, RewardOfADestroyedCallerIsSkippedAndAGrantMayAskForTheNextVideo) {
    auto& manager = Build(kFullSet);
    StartOnline();
    Unit("RHi").SetFlags(true, false);
    int grants = 0, other = 0;
    auto& granter = platform::GameObject::Create("Shop").AddComponent<Granter>();
    granter.grants = &grants;
    granter.other = &other;

    // Bound to the Granter object, unlike the lambdas wrapped in Unowned, so its destruction can
    // be noticed when the reward arrives.
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(&granter, &Granter::Grant));
    platform::Destroy(&granter.gameObject());
    Frame();
    RaiseCompleted();
    EXPECT_EQ(grants, 0);

    int chained = 0;
    // The outer callback makes a new request while its own reward is still being handled. The
    // manager therefore has to empty its stored callback before running it. Clearing it afterwards
    // would erase the inner one, and chained would stay 0 after the second reward.
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] {
        manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++chained; })));
    })));
    RaiseCompleted();
    EXPECT_EQ(chained, 0);
    RaiseCompleted();
    EXPECT_EQ(chained, 1) << "the request made inside the grant kept its callback";
}

TEST_F(HybridAdManagerTest, RewardsReachCallbacksOnlyOnceMaxHasStartedTheRewardedTiers) {
    auto& manager = Build(kFullSet);
    // Set before the first frame, so it is in force by the time MAX is started.
    Sandbox().Settings().maxInitFails = true;
    StartOnline();
    Unit("RHi").SetFlags(true, false);
    int grants = 0;
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    RaiseCompleted();
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(manager.isInitAppLovinMax);
    // AdMob did start, which shows that its answer alone does not subscribe the reward handlers in
    // this manager.
    EXPECT_TRUE(manager.isInitAdmob);
}

// --- banner and MREC

TEST_F(HybridAdManagerTest, BannerAndMRecRequestsDriveTheAdMobUnitsOnly) {
    auto& manager = Build(kFullSet);
    Frame();
    journal.Take();
    ApplyEveryBannerFunction(manager);
    // No branch handles the value 7, so it adds nothing: the list below is three functions times
    // two units, six calls. The MAX banner and MREC are filed as well but do not appear.
    manager.HandleBanner(static_cast<BannerFunctionToExecute>(7));
    EXPECT_EQ(journal.Take(), (Strings{"Banner.show", "MRec.show", "Banner.hide", "MRec.hide",
                                       "Banner.destroy", "MRec.destroy"}));
}

TEST_F(HybridAdManagerTest, BannerAndMRecRequestsWithNoUnitFiledDoNothing) {
    // A banner is filed, but under MAX, and the requests look for the AdMob one.
    auto& manager = Build({{"MaxBanner", MediationNetwork::AppLovinMax, AdType::Banner, AdPriority::None}});
    Frame();
    journal.Take();
    ApplyEveryBannerFunction(manager);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(HybridAdManagerTest, AFiledBannerDestroyedLaterCountsAsMissing) {
    auto& withBanner = Build(kFullSet);
    Frame();
    // The banner was filed on the first frame and goes away afterwards, so having been filed is no
    // proof that a unit is still there.
    platform::Destroy(&Unit("Banner").gameObject());
    Frame();
    journal.Take();
    withBanner.HandleBanner(BannerFunctionToExecute::Show);
    EXPECT_TRUE(journal.Take().empty());
}

// --- app state

TEST_F(HybridAdManagerTest, ReturningToTheForegroundOffersTheAppOpenAdUnlessTheHostSentTheAppAway) {
    // Offline, so that start-up neither loads nor offers anything meanwhile.
    platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
    auto& manager = Build(kFullSet);
    Frame();
    Unit("SHi").SetFlags(true, false);
    journal.Take();

    AppStateEventNotifier::NotifyAppState(AppState::Background);
    Deliver();
    EXPECT_TRUE(Logged("App State changed to : Background"));
    // Longer than the wait before an offer, which shows up within 0.3 s further down. An offer
    // wrongly started by the background notice would be in the journal by now.
    RunFor(0.5);
    EXPECT_TRUE(journal.Take().empty());

    AppStateEventNotifier::NotifyAppState(AppState::Foreground);
    Deliver();
    EXPECT_TRUE(Logged("App State changed to : Foreground"));
    EXPECT_TRUE(Logged("Splash Called From OnAppStateChanged"));
    // Taken right after delivery, since the delay before the offer counts from the moment the
    // notice is handled.
    const double back = Now();
    RunFor(0.3);
    ExpectAt("SHi.show", back + HybridAdManager::kSplashAfterForeground);
    journal.Take();

    // Works for one round trip: the return to the foreground skips the offer and resets the flag,
    // as the check after it shows.
    manager.SetIsAppInBackgroundForShowingAds(true);
    AppStateEventNotifier::NotifyAppState(AppState::Background);
    AppStateEventNotifier::NotifyAppState(AppState::Foreground);
    Deliver();
    RunFor(0.5);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_FALSE(manager.IsAppInBackgroundForShowingAds());

    // The same trip without the flag brings the offer back, so the earlier skip had no lasting
    // effect.
    AppStateEventNotifier::NotifyAppState(AppState::Background);
    AppStateEventNotifier::NotifyAppState(AppState::Foreground);
    Deliver();
    RunFor(0.5);
    EXPECT_EQ(journal.Take(), Strings{"SHi.show"});
}

TEST_F(HybridAdManagerTest, ADestroyedManagerHearsNothingMore) {
    auto& manager = Build(kFullSet);
    StartOnline();
    int grants = 0;
    Unit("RHi").SetFlags(true, false);
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    // At this point a callback is stored and the handlers are subscribed, so both would still
    // react if the manager stayed connected.
    platform::Destroy(&manager.gameObject());
    Frame();
    RaiseCompleted();
    AppStateEventNotifier::NotifyAppState(AppState::Background);
    AppStateEventNotifier::NotifyAppState(AppState::Foreground);
    Deliver();
    RunFor(0.5);
    EXPECT_EQ(grants, 0);
    // Looks at the subscription table itself, because grants would also stay 0 if a handler were
    // left behind with no callback to run.
    EXPECT_FALSE(EventManager::_events().contains(std::type_index(typeid(RewardedVideoCompletedEvent))));
}

// --- start-up

TEST_F(HybridAdManagerTest, OnlineStartUpFollowsItsTimeline) {
    Build(kFullSet);
    WatchInitialized();
    Frame();
    const double t0 = Now();
    EXPECT_TRUE(journal.entries().empty()) << "nothing but filing on the first frame";

    RunUntil(t0 + 1.0);
    // All ten units are initialised at this moment, including the MAX banner and MREC, which are
    // not loaded later on.
    for (const auto& setup : kFullSet) ExpectAt(std::string(setup.label) + ".init", t0 + 1.0);
    EXPECT_EQ(journal.Count("IHi.load"), 0) << "no unit loads before its network is ready";

    RunUntil(t0 + 1.5);
    Deliver();  // AdMob and MAX answer together
    // The answers come at 1.5 s because the test delivers them then. Load times are measured from
    // here and not from the first frame.
    const double ready = Now();
    RunFor(0.3);
    ExpectAt("Banner.load", ready);
    ExpectAt("MRec.load", ready);
    ExpectAt("IHi.load", ready);
    ExpectAt("ILo.load", ready);
    // The rewarded tiers start a fixed step after the interstitials, and the 0.3 s run above is
    // long enough to include it.
    ExpectAt("RHi.load", ready + HybridAdManager::kRewardedAfterInterstitial);
    ExpectAt("RLo.load", ready + HybridAdManager::kRewardedAfterInterstitial);
    EXPECT_EQ(journal.Count("MaxBanner.load") + journal.Count("MaxMRec.load"), 0);
    EXPECT_EQ(journal.Count("SHi.load"), 0) << "the app-open tiers wait for the first offer";
    EXPECT_TRUE(Logged("Ad Manager Init Completed.Now Starting To Load AdMob Ads"));
    EXPECT_TRUE(Logged("Ad Manager Init Completed.Now Starting To Load AppLovinMax Ads"));
    EXPECT_TRUE(Logged("Adapter: com.google.android.gms.ads.MobileAds is initialized."));

    RunUntil(t0 + 5.0);
    // "Ad_Manager_Loading_Time" not fetched: the offer comes 4 s after the first frame.
    ExpectAt("SHi.load", t0 + 4.0);
    // Both app-open tiers are idle at the first offer, so the fallback asks each of them to load
    // and shows neither.
    ExpectAt("SLo.load", t0 + 4.0);
    // The announcement follows the offer by 0.1 s: 4.0 + 0.1 = 4.1. The later answer of the SDKs
    // at 1.5 s does not move it.
    ExpectAt("initialized", t0 + 4.1);
    EXPECT_EQ(journal.Count("initialized"), 1);
}

TEST_F(HybridAdManagerTest, RemoteLoadingTimeLengthensTheWaitBeforeTheOffer) {
    // Written before the RemoteConfig component exists, so that its fetch finds the value.
    Sandbox().SetRemoteConfigFile(scratch.Write("remote.json", R"({"Ad_Manager_Loading_Time": 2})"));
    platform::GameObject::Create("RemoteConfig").AddComponent<RemoteConfig>();
    Build(kFullSet);
    WatchInitialized();
    Frame();
    const double t0 = Now();
    // Delivered at once, so the remote value is known well before the wait that uses it begins.
    Deliver();
    ASSERT_TRUE(RemoteConfig::Instance()->IsConfigFetched());
    RunUntil(t0 + 7.0);
    // The 1 s start delay, the fixed 3 s and the remote 2 s add up to 6 s.
    ExpectAt("SHi.load", t0 + 6.0);
    ExpectAt("initialized", t0 + 6.1);
}

// The remote wait is read as a 64-bit value; one beyond 32 bits is refused (never cut: 4294967298 is not
// 2 s) and a negative one adds nothing.
struct LoadingTimeCase {
    const char* name;
    const char* remoteJson;
    double offerAt;  // seconds after the first frame
};

// Built on ManagerFixture directly, so StartOnline is not available here and the test steps
// through start-up itself.
class HybridLoadingTimeTest : public ManagerFixture<HybridAdManager>,
                              public ::testing::WithParamInterface<LoadingTimeCase> {};

TEST_P(HybridLoadingTimeTest, TheAppOpenOfferWaitsThreeSecondsAndTheRemoteValue) {
    Sandbox().SetRemoteConfigFile(scratch.Write("remote.json", GetParam().remoteJson));
    platform::GameObject::Create("RemoteConfig").AddComponent<RemoteConfig>();
    Build(kFullSet);
    WatchInitialized();
    Frame();
    const double t0 = Now();
    Deliver();
    // The extra half second has to cover kEventAfterSplash; it also leaves time for a wrong second
    // announcement to be counted.
    RunUntil(t0 + GetParam().offerAt + 0.5);
    ExpectAt("SHi.load", t0 + GetParam().offerAt);
    ExpectAt("initialized", t0 + GetParam().offerAt + HybridAdManager::kEventAfterSplash);
    EXPECT_EQ(journal.Count("initialized"), 1);
}

// With nothing added the offer comes at 1 + 3 = 4 s, which holds for the absent, negative and
// refused values alike. Cut to 32 bits, 4294967298 would leave 2 and move the offer to 6 s, so the
// expected 4.0 tells a refusal from a cut. The number 1e400 is too large even for a double.
INSTANTIATE_TEST_SUITE_P(
    Values, HybridLoadingTimeTest,
    ::testing::Values(LoadingTimeCase{"Absent", "{}", 4.0},
                      LoadingTimeCase{"TwoSeconds", R"({"Ad_Manager_Loading_Time": 2})", 6.0},
                      LoadingTimeCase{"Negative", R"({"Ad_Manager_Loading_Time": -3})", 4.0},
                      LoadingTimeCase{"Beyond32BitsRefused", R"({"Ad_Manager_Loading_Time": 4294967298})",
                                      4.0},
                      LoadingTimeCase{"Beyond64BitsRefused", R"({"Ad_Manager_Loading_Time": 1e400})", 4.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HybridAdManagerTest, AdMobAnswerWritesOneLinePerAdapterWhateverTheDebugSwitch) {
    // One adapter is ready and one is not, so both forms of the line are covered in a single
    // answer.
    Sandbox().Settings().admobAdapters = {{"com.example.ReadyAdapter", true},
                                          {"com.example.LateAdapter", false}};
    Build(kFullSet, /*debug=*/false);
    Frame();
    RunFor(HybridAdManager::kStartDelay);
    Deliver();
    RunFor(0.2);
    const struct {
        const char* line;
        int count;
    } expected[] = {
        {"Adapter: com.example.ReadyAdapter is initialized.", 1},
        {"Adapter: com.example.LateAdapter not ready.", 1},
        {"Adapter: com.example.LateAdapter is initialized.", 0},
        {"Ad Manager Init Completed.Now Starting To Load AdMob Ads", 1},
        {"Ad Manager Init Completed.Now Starting To Load AppLovinMax Ads", 1},
    };
    // Counted and not just looked up: the row with 0 makes sure that the late adapter is not also
    // reported as initialised.
    for (const auto& e : expected) {
        EXPECT_EQ(platform::Debug::CountLogged(e.line), e.count) << e.line;
        // Checks the level of each captured copy of the line; for the row with count 0 there is
        // none to check.
        for (const auto& line : platform::Debug::Captured())
            if (line.text == e.line) {
                EXPECT_EQ(line.level, platform::LogLevel::Info) << e.line;
            }
    }
}

TEST_F(HybridAdManagerTest, AFailedMaxStartIsRetriedOnlyByTheNextInitialisation) {
    Sandbox().Settings().maxInitFails = true;
    auto& manager = Build(kFullSet);
    Frame();
    RunFor(HybridAdManager::kStartDelay);
    Deliver();
    RunFor(2.0);
    // A second delivery after two more seconds would pass on the answer of an automatic retry. MAX
    // still counts as not started, so there was none.
    Deliver();
    EXPECT_FALSE(manager.isInitAppLovinMax);
    EXPECT_EQ(journal.Count("IHi.load") + journal.Count("RHi.load"), 0);
    EXPECT_FALSE(Logged("Ad Manager Init Completed.Now Starting To Load AppLovinMax Ads"));

    Sandbox().Settings().maxInitFails = false;
    // Called by hand now that the setting allows MAX to start. Only the step that failed is
    // repeated, which the counts of 1 below confirm for the units and for AdMob.
    manager.InitializeHybridAdManager();
    Deliver();
    RunFor(0.3);
    EXPECT_TRUE(manager.isInitAppLovinMax);
    EXPECT_EQ(journal.Count("IHi.load"), 1);
    EXPECT_EQ(journal.Count("RHi.load"), 1);
    EXPECT_EQ(journal.Count("IHi.init"), 1) << "units are initialised once";
    EXPECT_EQ(journal.Count("Banner.load"), 1) << "AdMob had answered already";
    // One line in all: the failed start wrote none, and the successful one wrote it once.
    EXPECT_EQ(platform::Debug::CountLogged("Ad Manager Init Completed.Now Starting To Load AppLovinMax Ads"),
              1);
}

TEST_F(HybridAdManagerTest, OfflineStartUpAnnouncesAfterAQuarterSecondWithoutAds) {
    platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
    auto& manager = Build(kFullSet);
    WatchInitialized();
    Frame();
    const double t0 = Now();
    RunUntil(t0 + 6.0);
    Deliver();
    // The 1 s start delay still applies offline, and the quarter second comes on top: 1 + 0.25 =
    // 1.25.
    ExpectAt("initialized", t0 + 1.25);
    // The single entry is the announcement itself.
    EXPECT_EQ(journal.entries().size(), 1u) << "no unit initialised, loaded or shown";
    EXPECT_FALSE(manager.isInit);
    EXPECT_FALSE(platform::sdk::admob::MobileAds::IsInitialized());
    EXPECT_FALSE(platform::sdk::max::MaxSdk::IsInitialized());
}

TEST_F(HybridAdManagerTest, InitialisingAgainSkipsEveryStepThatSucceeded) {
    platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
    Sandbox().Settings().admobInitFails = true;
    auto& manager = Build(kFullSet);
    Frame();
    // Lets the offline start-up run out first, since it announces at 1.25 s. The starts that
    // follow then come from the explicit calls below.
    RunFor(2.0);
    platform::Application::SetReachabilityOverride(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);

    manager.InitializeHybridAdManager();
    Deliver();
    RunFor(0.3);
    EXPECT_TRUE(Logged("Google Mobile Ads initialization failed."));
    EXPECT_FALSE(manager.isInitAdmob);
    EXPECT_TRUE(manager.isInitAppLovinMax);
    // The two networks are independent: with AdMob failing, its banner waits, while the MAX
    // interstitial loads in the same run.
    EXPECT_EQ(journal.Count("Banner.load"), 0);
    EXPECT_EQ(journal.Count("IHi.load"), 1);

    // Twice before anyone answers, then AdMob recovers: one more AdMob start, MAX and the units untouched.
    Sandbox().Settings().admobInitFails = false;
    manager.InitializeHybridAdManager();
    manager.InitializeHybridAdManager();
    Deliver();
    RunFor(0.3);
    EXPECT_TRUE(manager.isInitAdmob);
    EXPECT_EQ(journal.Count("IHi.init"), 1);
    // Two calls were made before AdMob answered, yet the banner loads once, so a start that is
    // still pending is not doubled.
    EXPECT_EQ(journal.Count("Banner.load"), 1);
    EXPECT_EQ(journal.Count("IHi.load"), 1);
    EXPECT_EQ(platform::Debug::CountLogged("Ad Manager Init Completed.Now Starting To Load AdMob Ads"), 1);
}

TEST_F(HybridAdManagerTest, LoadingRoutinesSkipUnitsThatAreNotFiled) {
    auto& manager = Build({{"IHi", MediationNetwork::AppLovinMax, AdType::Interstitial, AdPriority::Hi}});
    Frame();
    RunFor(HybridAdManager::kStartDelay);
    Deliver();
    RunFor(0.3);
    // Both networks become ready although no AdMob unit is filed; a missing unit does not hold up
    // a start.
    EXPECT_TRUE(manager.isInitAdmob);
    EXPECT_TRUE(manager.isInitAppLovinMax);
    EXPECT_EQ(journal.Count("IHi.load"), 1);
    // The two AdMob units and three MAX tiers that these routines would load; "Interstitial Hi" is
    // left out because it is filed. The app-open tiers are not in the list, as their first load
    // comes from the offer.
    for (const char* what : {"Admob Banner", "Admob MREC", "Interstitial Lo", "Rewarded Hi", "Rewarded Lo"})
        EXPECT_TRUE(Logged(std::string("HybridAdManager: no ") + what + " unit is filed; it is not loaded."))
            << what;
}
