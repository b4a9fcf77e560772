#pragma once
// The AdMob rewarded format of both tiers: tells the game through the plugin bus when the video shows, when
// the reward is earned and when the ad fails to open.
#include <memory>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobFullScreenAd.h"
#include "platform/sdk/admob/RewardedAd.h"

class AdMobRewardedAd : public AdMobFullScreenAd {
  public:
    static constexpr std::string_view TestID = "ca-app-pub-3940256099942544/5224354917";

    // No ads-removed check here: a loaded rewarded ad is the player's choice to watch.
    void ShowAd() override;

  protected:
    // writesRewardLines: the high tier writes what was earned to the debug log.
    AdMobRewardedAd(const Setup& setup, bool writesRewardLines);

    platform::sdk::admob::FullScreenAd* HeldAd() const override { return _rewardedAd.get(); }
    std::shared_ptr<platform::sdk::admob::FullScreenAd> TakeHeldAd() override {
        return std::move(_rewardedAd);
    }
    void ShowHeldAd() override;
    void RequestLoad(std::string_view adUnitId, const platform::sdk::admob::AdRequest& request,
                     std::uint64_t load) override;
    void OnBeforeFailedToOpen() override;

    std::shared_ptr<platform::sdk::admob::RewardedAd>
        _rewardedAd;  // the loaded ad, empty until a load succeeds

  private:
    void HandleUserEarnedReward(platform::sdk::admob::Reward reward);

    bool writesRewardLines_;
    // Kept for the life of the unit: the SDK holds on to the handler while the ad is on screen.
    platform::sdk::admob::RewardedAd::RewardCallback rewardHandler_;
};
