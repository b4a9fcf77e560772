#pragma once
// The real plugin on the simulated networks with one rewarded unit, and the shared no-video popup:
// for the tests of the in-level offers paid with rewarded videos.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "1.ZentrikPlugin/PluginBuilder.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/testing/TestWorld.h"

namespace testsupport {

inline constexpr const char* kRewardedId = "0a1b2c3d4e5f6071";

class RewardedVideoFixture : public ::testing::Test {
  protected:
    RewardedVideoFixture() {
        const std::string json = std::string(R"({"allAds": ["MaxRewardedHi"],
            "units": {"MaxRewardedHi": {"adIds": [")") +
                                 kRewardedId + R"("]}}})";
        auto settings = PluginSettings::Parse(json, "inline");
        EXPECT_TRUE(settings.has_value());
        platform::BuildScope scope;
        plugin = BuildPluginObjects(*settings);
        auto& holder = platform::GameObject::Create("NoVideo").AddComponent<RewardedVideoNotAvailable>();
        auto& panel = platform::GameObject::Create("NoVideoPanel", &holder.transform());
        panel.SetActive(false);
        holder.rewardedVideoPanel = &panel;
        popup = &panel;
    }
    // Firebase answers, the networks start and a video loads.
    bool VideoReady(float within = 10.0f) {
        return world.AdvanceUntil([&] { return (world.DeliverSdk(), plugin.manager->IsRewardedReady()); },
                                  within);
    }
    void NoFill() { platform::sdk::Sandbox::Current().SetFill(kRewardedId, false); }
    // The shown video closes, earned or not, and its completion reaches the game.
    bool FinishVideo(bool earned) {
        world.DeliverSdk();
        if (!platform::sdk::Sandbox::Current().IsShowingAd()) return false;
        platform::sdk::Sandbox::Current().CloseShownAd(earned);
        world.DeliverSdk();
        world.Step();
        return true;
    }
    bool ShowingAd() {
        world.DeliverSdk();
        return platform::sdk::Sandbox::Current().IsShowingAd();
    }
    int Events(std::string_view name, std::string_view key = {}) {
        int n = 0;
        for (auto& e : platform::sdk::firebase::AnalyticsLog::CurrentSession()) {
            if (e.name != name) continue;
            if (!key.empty()) {
                auto* p = e.Find("Rewarded_Video_Watched_Key");
                if (!p || p->text != key) continue;
            }
            ++n;
        }
        return n;
    }

    platform::TestWorld world;
    PluginObjects plugin;
    platform::GameObject* popup = nullptr;
};

}  // namespace testsupport
