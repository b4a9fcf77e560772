// AdMobManager: where it differs from the hybrid manager (filing, start-up, loading, banner and MREC), plus
// the fallback and rewarded paths it shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "ManagersTestSupport.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/max/MaxSdk.h"

using namespace ads_test;
using Strings = std::vector<std::string>;

namespace {

using AdMobManagerTest = ManagerFixture<AdMobManager>;

// Labels become the prefixes of the journal entries, as in "SHi.load". Start-up initialises from
// the last entry to the first, so reordering this set changes the list expected in the start-up
// test. There is no low rewarded tier, which the fallback test relies on.
const std::vector<UnitSetup> kSet = {
    {"SHi", MediationNetwork::Admob, AdType::Splash, AdPriority::Hi},
    {"IHi", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Hi},
    {"ILo", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Lo},
    {"RHi", MediationNetwork::Admob, AdType::RewardedVideo, AdPriority::Hi},
    {"Banner", MediationNetwork::Admob, AdType::Banner, AdPriority::None},
    {"MRec", MediationNetwork::Admob, AdType::MREC, AdPriority::None},
};

}  // namespace

TEST_F(AdMobManagerTest, FilesTheEarliestUnitOfATierAndTheLastBannerAndMRecWhateverTheirNetwork) {
    // The banner pair and the MREC pair put the two networks in opposite order. The last one is
    // filed in both, which shows that position decides and the network does not.
    auto& manager = Build({
        {"IHiFirst", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Hi},
        {"IHiLast", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Hi},
        {"AdMobBanner", MediationNetwork::Admob, AdType::Banner, AdPriority::None},
        {"MaxBanner", MediationNetwork::AppLovinMax, AdType::Banner, AdPriority::None},
        {"MaxMRec", MediationNetwork::AppLovinMax, AdType::MREC, AdPriority::None},
        {"AdMobMRec", MediationNetwork::Admob, AdType::MREC, AdPriority::None},
    });
    Frame();
    EXPECT_EQ(manager.InterstitialDictionary.at(AdPriority::Hi).get(), &Unit("IHiFirst"));
    EXPECT_EQ(manager.bannerAd.get(), &Unit("MaxBanner"));
    EXPECT_EQ(manager.mRecAd.get(), &Unit("AdMobMRec"));

    // Drops what the first frame recorded, so that the list below holds just the two requests.
    journal.Take();
    manager.HandleBanner(BannerFunctionToExecute::Hide);
    manager.HandleMRec(BannerFunctionToExecute::Destroy);
    EXPECT_EQ(journal.Take(), (Strings{"MaxBanner.hide", "AdMobMRec.destroy"}));
}

TEST_F(AdMobManagerTest, OnlineStartUpInitialisesAtOnceAndLoadsEveryUnitOnceAdMobIsReady) {
    Build(kSet);
    WatchInitialized();
    Frame();
    const double t0 = Now();
    // Initialised last to first on the first frame, before anything else.
    EXPECT_EQ(journal.Take(),
              (Strings{"MRec.init", "Banner.init", "RHi.init", "ILo.init", "IHi.init", "SHi.init"}));

    // SDK answers wait for Deliver, so AdMob is still not ready after half a second. The loads
    // appear only once the answer is handed over.
    RunUntil(t0 + 0.5);
    EXPECT_FALSE(platform::sdk::admob::MobileAds::IsInitialized());
    Deliver();
    EXPECT_EQ(journal.Take(),
              (Strings{"SHi.load", "IHi.load", "ILo.load", "RHi.load", "Banner.load", "MRec.load"}));
    EXPECT_FALSE(platform::sdk::max::MaxSdk::IsInitialized()) << "MAX is never started here";

    RunUntil(t0 + 4.0);
    // The app-open tier is idle again in this test, so the offer starts its load at 3.5 s.
    ExpectAt("SHi.load", t0 + 3.5);
    // The announcement follows the offer by 0.1 s: 3.5 + 0.1 = 3.6.
    ExpectAt("initialized", t0 + 3.6);
}

TEST_F(AdMobManagerTest, OfflineStartUpStillInitialisesTheUnitsAndAnnouncesAt0_75s) {
    platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
    Build(kSet);
    WatchInitialized();
    Frame();
    const double t0 = Now();
    RunUntil(t0 + 5.0);
    // Gives an SDK start requested while offline its chance to answer; without this call, the
    // IsInitialized check below could pass merely because an answer was still waiting.
    Deliver();
    ExpectAt("initialized", t0 + 0.75);
    EXPECT_EQ(journal.Count("IHi.init"), 1);
    // The sum is 0 only if each of the three counts is 0.
    EXPECT_EQ(journal.Count("IHi.load") + journal.Count("SHi.load") + journal.Count("SHi.show"), 0);
    EXPECT_FALSE(platform::sdk::admob::MobileAds::IsInitialized());
}

TEST_F(AdMobManagerTest, ServesRequestsWithTheSameFallbackAndCallback) {
    auto& manager = Build(kSet);
    // Start-up has to run through to AdMob's answer before the reward events below, since the
    // handlers are subscribed at that point.
    Frame();
    RunFor(AdMobManager::kStartDelay);
    Deliver();
    Frames(2);
    journal.Take();

    // Neither ready nor in a loading cycle, so the request starts a load here and goes on to the
    // ready low tier within the same call.
    Unit("IHi").SetFlags(false, false);
    Unit("ILo").SetFlags(true, false);
    manager.ShowInterstitial();
    EXPECT_EQ(journal.Take(), (Strings{"IHi.load", "ILo.show"}));
    EXPECT_TRUE(Logged("Interstitial Show Called."));

    int grants = 0;
    Unit("RHi").SetFlags(true, false);
    EXPECT_TRUE(manager.IsRewardedReady());
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    // The first event used up the stored callback, so this one grants nothing more.
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_EQ(grants, 1);

    // Not ready but already cycling, and with no low tier in kSet nothing can show. The callback
    // handed over here is dropped, which is why the next event leaves grants at 1.
    Unit("RHi").SetFlags(false, true);
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    EXPECT_TRUE(Logged("No Rewarded Found and Called."));
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_EQ(grants, 1);
}

TEST_F(AdMobManagerTest, BannerAndMRecRequestsWithNoUnitDoNothing) {
    // With just an interstitial filed, a journal entry after the banner calls would mean that a
    // request had reached a unit of the wrong kind.
    auto& manager = Build({{"IHi", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Hi}});
    Frame();
    journal.Take();
    ApplyEveryBannerFunction(manager);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AdMobManagerTest, AdMobStartWithoutAStatusLoadsNothingAndDeliversNoReward) {
    Sandbox().Settings().admobInitFails = true;
    // Debug is off to show that the failure line is written whatever that switch says.
    auto& manager = Build(kSet, /*debug=*/false);
    Frame();
    RunFor(AdMobManager::kStartDelay);
    Deliver();
    Frames(2);
    EXPECT_FALSE(manager.isInit);
    // Stays false both when the line is missing and when it was written at another level, so one
    // check covers text and severity.
    bool errorLevel = false;
    for (const auto& line : platform::Debug::Captured())
        if (line.text == "Google Mobile Ads initialization failed.")
            errorLevel = line.level == platform::LogLevel::Error;
    EXPECT_TRUE(errorLevel);
    EXPECT_FALSE(Logged("Ad Manager Init Completed.Now Starting To Load AdMob Ads"));
    for (const auto& setup : kSet)
        EXPECT_EQ(journal.Count(std::string(setup.label) + ".load"), 0) << setup.label;

    int grants = 0;
    // Made ready by hand so that the show itself can go ahead; what keeps grants at 0 is the
    // missing subscription.
    Unit("RHi").SetFlags(true, false);
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_EQ(grants, 0) << "the reward handlers subscribe only once AdMob is ready";
}
