// The rewarded-video offer every paid feature uses, against the real plugin on the simulated networks.
#include <gtest/gtest.h>

#include <string>

#include "1.ZentrikPlugin/PluginBuilder.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "Scripts/RewardedVideoOffer.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

constexpr const char* kRewardedId = "0a1b2c3d4e5f6071";

class RewardedVideoOfferTest : public ::testing::Test {
  protected:
    RewardedVideoOfferTest() {
        const std::string json = std::string(R"({"allAds": ["MaxRewardedHi"],
            "units": {"MaxRewardedHi": {"adIds": [")") +
                                 kRewardedId + R"("]}}})";
        auto settings = PluginSettings::Parse(json, "inline");
        EXPECT_TRUE(settings.has_value());
        {
            BuildScope scope;
            plugin = BuildPluginObjects(*settings);
            auto& holder = GameObject::Create("NoVideo").AddComponent<RewardedVideoNotAvailable>();
            auto& panel = GameObject::Create("NoVideoPanel", &holder.transform());
            panel.SetActive(false);
            holder.rewardedVideoPanel = &panel;
            popup = &panel;
        }
        // Firebase answers its dependency check, the networks start and the video loads.
        world.AdvanceUntil([&] { return (world.DeliverSdk(), plugin.manager->IsRewardedReady()); }, 10.0f);
    }
    std::vector<sdk::firebase::StoredEvent> Events() { return sdk::firebase::AnalyticsLog::CurrentSession(); }
    int Count(std::string_view name) {
        int n = 0;
        for (auto& e : Events()) n += e.name == name;
        return n;
    }
    struct Grantee : Behaviour {
        int grants = 0;
        void Grant() { ++grants; }
    };

    TestWorld world;
    PluginObjects plugin;
    GameObject* popup = nullptr;
};

TEST_F(RewardedVideoOfferTest, ReadyVideoLogsThePlacementBeforeItPlaysAndGrantsOnlyWhenEarned) {
    ASSERT_TRUE(plugin.manager->IsRewardedReady());
    auto& grantee = GameObject::Create("g").AddComponent<Grantee>();
    const auto result =
        RewardedVideoOffer::Offer("Revive", RewardedAdCompletedCallBackDelegate(&grantee, &Grantee::Grant));
    EXPECT_EQ(result, RewardedOfferResult::VideoRequested);
    auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Rewarded_Video_Watched_");
    ASSERT_NE(events.back().Find("Rewarded_Video_Watched_Key"), nullptr);
    EXPECT_EQ(events.back().Find("Rewarded_Video_Watched_Key")->text, "Revive");
    EXPECT_EQ(grantee.grants, 0) << "nothing is granted before the video";
    world.DeliverSdk();
    ASSERT_TRUE(sdk::Sandbox::Current().IsShowingAd());
    sdk::Sandbox::Current().CloseShownAd(true);
    world.DeliverSdk();
    world.Step();
    EXPECT_EQ(grantee.grants, 1);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(RewardedVideoOfferTest, NoVideoOpensThePopupAndLeavesNoTrace) {
    sdk::Sandbox::Current().SetFill(kRewardedId, false);
    // Use the video up so nothing is ready any more.
    plugin.manager->ShowRewarded({});
    world.DeliverSdk();
    sdk::Sandbox::Current().CloseShownAd(false);
    world.Advance(1.0f);
    world.DeliverSdk();
    ASSERT_FALSE(plugin.manager->IsRewardedReady());
    const int before = static_cast<int>(Events().size());
    int grants = 0;
    const auto result =
        RewardedVideoOffer::Offer("Spin", RewardedAdCompletedCallBackDelegate(Unowned([&] { ++grants; })));
    EXPECT_EQ(result, RewardedOfferResult::NoVideo);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(static_cast<int>(Events().size()), before);
    EXPECT_EQ(grants, 0);
}

TEST_F(RewardedVideoOfferTest, LogStylesAndTheTutorialGrantAtOnce) {
    auto& grantee = GameObject::Create("g").AddComponent<Grantee>();
    const RewardedAdCompletedCallBackDelegate grant(&grantee, &Grantee::Grant);
    EXPECT_EQ(RewardedVideoOffer::Offer("Tut", grant, RewardedVideoLog::Standard, /*grantAtOnce=*/true),
              RewardedOfferResult::GrantedAtOnce);
    EXPECT_EQ(grantee.grants, 1);
    EXPECT_EQ(Count("Rewarded_Video_Watched_"), 0) << "the free grant logs nothing";
    RewardedVideoOffer::Offer("Quiet", grant, RewardedVideoLog::None);
    EXPECT_EQ(Count("Rewarded_Video_Watched_") + Count("Rewarded_Video_Watched"), 0);
    RewardedVideoOffer::Offer("Plain", grant, RewardedVideoLog::WithoutUnderscore);
    EXPECT_EQ(Count("Rewarded_Video_Watched"), 1);
}

TEST_F(RewardedVideoOfferTest, GameplayReachedIsLoggedOncePerRun) {
    GameObject::Create("gm").AddComponent<GameManager>();
    GameObject::Create("gm2").AddComponent<GameManager>();
    world.Step();
    EXPECT_EQ(Count("Session_Start_To_Game_Play"), 1);
}

}  // namespace
