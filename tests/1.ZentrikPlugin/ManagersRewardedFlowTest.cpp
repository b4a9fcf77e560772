// The rewarded request end to end: the builder's units, the simulated networks and the user watching,
// dismissing or never seeing the video.
#include <gtest/gtest.h>

#include <string>

#include "1.ZentrikPlugin/PluginBuilder.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "ManagersTestSupport.h"

using namespace ads_test;

namespace {

constexpr const char* kMaxHi = "0a1b2c3d4e5f6071";
constexpr const char* kMaxLo = "1a2b3c4d5e6f7081";
constexpr const char* kAdMobHi = "ca-app-pub-7305918264550193/5551234567";
constexpr const char* kAdMobLo = "ca-app-pub-7305918264550193/5557654321";

class RewardedFlowTest : public AdsFixture {
  protected:
    HybridAdManager& Start(const char* hiClass, const char* hiId, const char* loClass, const char* loId) {
        const std::string json = std::string(R"({"allAds": [")") + hiClass + R"(", ")" + loClass + R"("],
            "units": {")" + hiClass +
                                 R"(": {"adIds": [")" + hiId + R"("]}, ")" + loClass + R"(": {"adIds": [")" +
                                 loId + R"("]}}})";
        const auto settings = PluginSettings::Parse(json, "inline");
        EXPECT_TRUE(settings.has_value());
        HybridAdManager& manager = *BuildPluginObjects(*settings).manager;
        Frame();
        RunFor(HybridAdManager::kStartDelay);
        Deliver();  // both networks ready: the rewarded tiers are asked to load 0.1 s later
        RunFor(0.2);
        Deliver();
        EXPECT_TRUE(manager.IsRewardedReady());
        return manager;
    }
    // The user closes the video; the networks' events follow.
    void Close(bool watchedToTheEnd) {
        Deliver();
        ASSERT_TRUE(Sandbox().IsShowingAd());
        Sandbox().CloseShownAd(watchedToTheEnd);
        Deliver();
        Frame();
    }
};

}  // namespace

TEST_F(RewardedFlowTest, MaxVideoWatchedGrantsOnceDismissedGrantsNothing) {
    auto& manager = Start("MaxRewardedHi", kMaxHi, "MaxRewardedLo", kMaxLo);
    int grants = 0;
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    Close(/*watchedToTheEnd=*/true);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(manager._rewardedAdCompletedCallBackDelegate.IsEmpty());

    // The dismissed unit reloads by itself; a video closed early leaves the grant waiting.
    RunFor(0.2);
    Deliver();
    ASSERT_TRUE(manager.IsRewardedReady());
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { grants += 10; })));
    Close(/*watchedToTheEnd=*/false);
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(manager._rewardedAdCompletedCallBackDelegate.IsEmpty());
}

TEST_F(RewardedFlowTest, AdMobVideoThatCannotOpenDropsTheGrant) {
    auto& manager = Start("AdMobRewardedHi", kAdMobHi, "AdMobRewardedLo", kAdMobLo);
    Sandbox().SetFailToShow(kAdMobHi, true);
    int grants = 0;
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    EXPECT_FALSE(manager._rewardedAdCompletedCallBackDelegate.IsEmpty());
    Deliver();
    Frame();
    EXPECT_TRUE(manager._rewardedAdCompletedCallBackDelegate.IsEmpty());
    EXPECT_FALSE(Sandbox().IsShowingAd());

    // The failed unit has reloaded; the next request is served and its reward reaches the new grant.
    Sandbox().SetFailToShow(kAdMobHi, false);
    ASSERT_TRUE(manager.IsRewardedReady());
    manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(platform::Unowned([&] { ++grants; })));
    Close(/*watchedToTheEnd=*/true);
    EXPECT_EQ(grants, 1);
}
