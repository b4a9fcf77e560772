// The calls the plugin makes on a ready ad must not allocate: this program counts every allocation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/admob/InterstitialAd.h"
#include "platform/sdk/admob/RewardedAd.h"
#include "platform/sdk/max/MaxSdk.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"
#include "platform/testing/AllocationCounter.h"

using namespace platform::sdk;

namespace {

// Measures how many allocations the ready checks and show calls of two ad SDKs make, and expects
// none. Each test loads its ads and waits outside the measured part, then wraps single calls in
// Count. The tests skip themselves when the build cannot count allocations.
class HotPath : public sdk_test::SdkTest {
  protected:
    // Allocations made by fn.
    void SetUp() override {
        if (!platform::kCountsAllocations)
            GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    }
    template <class F>
    long Count(F&& fn) {
        // The result is the growth of the counter while fn runs, so whatever the lambda itself
        // allocates is charged too. Build arguments beforehand.
        const long before = platform::AllocationCount();
        fn();
        return platform::AllocationCount() - before;
    }
};

// Guards the other tests: a counter stuck at zero would let them all pass.
TEST_F(HotPath, TheCounterSeesAllocations) {
    // The volatile write keeps the optimiser from dropping the allocation.
    volatile char sink = 0;
    EXPECT_GT(Count([&] {
                  auto text = std::make_unique<std::string>(200, 'x');
                  sink = (*text)[3];
              }),
              0);
    (void)sink;
}

TEST_F(HotPath, AdMobReadyChecksAndShowsDoNotAllocate) {
    std::shared_ptr<admob::InterstitialAd> inter;
    std::shared_ptr<admob::RewardedAd> rewarded;
    admob::InterstitialAd::Load(TestAdUnits::Interstitial, {},
                                admob::InterstitialAd::LoadCallback(platform::Unowned(
                                    [&](auto ad, const admob::LoadAdError*) { inter = ad; })));
    admob::RewardedAd::Load(TestAdUnits::Rewarded, {},
                            admob::RewardedAd::LoadCallback(platform::Unowned(
                                [&](auto ad, const admob::LoadAdError*) { rewarded = ad; })));
    Advance(1);
    ASSERT_TRUE(inter && rewarded);
    // Created outside Count, so building the callback is not charged to Show.
    const admob::RewardedAd::RewardCallback onReward([](admob::Reward) {});

    EXPECT_EQ(Count([&] { EXPECT_TRUE(inter->CanShowAd()); }), 0);
    EXPECT_EQ(Count([&] { inter->Show(); }), 0);
    Advance(6);
    EXPECT_EQ(Count([&] { EXPECT_TRUE(rewarded->CanShowAd()); }), 0);
    EXPECT_EQ(Count([&] { rewarded->Show(onReward); }), 0);
    // A Show that gave up early would also count 0, so this confirms that an ad really went up.
    EXPECT_TRUE(sandbox().IsShowingAd());
}

TEST_F(HotPath, MaxReadyChecksAndShowsDoNotAllocate) {
    // Named strings keep conversions from literals out of the count: 16 characters exceed the 15
    // that libstdc++ stores inline.
    const std::string inter = "aaaaaaaaaaaaaaaa";
    const std::string rewarded = "bbbbbbbbbbbbbbbb";
    max::MaxSdk::InitializeSdk();
    Advance(1);
    max::MaxSdk::LoadInterstitial(inter);
    max::MaxSdk::LoadRewardedAd(rewarded);
    Advance(1);
    EXPECT_EQ(Count([&] { EXPECT_TRUE(max::MaxSdk::IsInterstitialReady(inter)); }), 0);
    EXPECT_EQ(Count([&] { max::MaxSdk::ShowInterstitial(inter); }), 0);
    Advance(6);
    EXPECT_EQ(Count([&] { EXPECT_TRUE(max::MaxSdk::IsRewardedAdReady(rewarded)); }), 0);
    EXPECT_EQ(Count([&] { max::MaxSdk::ShowRewardedAd(rewarded); }), 0);
    EXPECT_TRUE(sandbox().IsShowingAd());
}

}  // namespace
