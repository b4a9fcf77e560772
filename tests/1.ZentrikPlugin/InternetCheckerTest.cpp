// Reachability answers and their lines, and the ads-removed flag as the units see it.
#include <gtest/gtest.h>

#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "AdUnitsTestSupport.h"

using adtest::AdWorld;
using platform::NetworkReachability;

namespace {

// An empty subclass that keeps these tests under their own name; the units, the log and the SDK
// simulation they share come from AdWorld.
class InternetCheckerTest : public AdWorld {};

TEST_F(InternetCheckerTest, AnswersFromTheReachabilityStatus) {
    struct Case {
        NetworkReachability status;
        bool online;
        const char* line;
    } cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, true, "Connected via Wi-Fi."},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, "Connected via Mobile Data."},
        {NetworkReachability::NotReachable, false, "No internet connection."},
    };
    InternetChecker& checker = *InternetChecker::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        platform::Application::SetReachabilityOverride(c.status);
        // The answer has to be the same in both passes, while the line may appear only in the
        // second one, with debug on.
        for (bool debug : {false, true}) {
            // Cleared in each pass, because a line left by an earlier one would satisfy Logged and
            // raise the count above the expected 0 or 1.
            platform::Debug::ClearCaptured();
            checker.debug = debug;
            EXPECT_EQ(checker.IsInternetAvailable(), c.online);
            EXPECT_EQ(Logged(c.line), debug);
            EXPECT_EQ(Lines().size(), debug ? 1u : 0u);
        }
    }
}

TEST_F(InternetCheckerTest, OfflineLoadsAreRefusedAndLeaveTheUnitAsItWas) {
    auto& unit = AddReady<AdMobRewardedLo>({adtest::AdMobId(1), adtest::AdMobId(2)});
    // A refused load must not move this value. It also picks the id once the network is back:
    // Priority 1 means adIds[1], the second id, gets the one load.
    unit.Priority = 1;
    SetOnline(false);
    unit.LoadAd();
    EXPECT_TRUE(Logged("Admob RewardedVideo Lo Load Called But Internet Not Available"));
    EXPECT_EQ(unit.Priority, 1);
    EXPECT_FALSE(unit.AdReady());
    EXPECT_FALSE(unit.LoadingCycleRunning());
    EXPECT_TRUE(LoadedIds().empty());
    SetOnline(true);
    unit.LoadAd();
    EXPECT_EQ(LoadsOf(unit.adIds[1]), 1);
}

// The flag starts from the scene's value and only goes from false to true during a run.
TEST_F(InternetCheckerTest, AdsRemovedDuringARunStopsLaterLoadsButNotALoadedRewardedAd) {
    IAPManager& iap = *IAPManager::Instance();
    EXPECT_FALSE(iap.IsAdsRemoved());
    auto& inter = AddReady<AdMobInterstitialLo>({adtest::AdMobId(1)});
    auto& rewarded = AddReady<AdMobRewardedLo>({adtest::AdMobId(2)});
    inter.LoadAd();
    rewarded.LoadAd();
    // Both ads must have arrived before the flag is set, otherwise the show below would not be
    // testing an ad that is already loaded.
    Deliver();
    iap.SetIsAdsRemoved(true);
    EXPECT_TRUE(iap.isAdsRemoved);

    rewarded.ShowAd();
    EXPECT_TRUE(platform::sdk::Sandbox::Current().IsShowingAd());
    inter.LoadAd();
    rewarded.LoadAd();
    // Both counts stay at the 1 from before the flag, so the second LoadAd of either unit
    // requested nothing.
    EXPECT_EQ(LoadsOf(inter.adIds[0]), 1);
    EXPECT_EQ(LoadsOf(rewarded.adIds[0]), 1);
    EXPECT_TRUE(Logged("Admob Interstitial Lo Load Called But Ads Removed."));
}

}  // namespace
