#pragma once
// Rewarded ad of the simulated Google Mobile Ads SDK. The reward callback runs when the user has watched
// long enough (or as the sandbox says for the id), before OnAdFullScreenContentClosed; an ad closed early
// calls nothing but the closed event.
#include <memory>
#include <string_view>

#include "platform/core/Delegate.h"
#include "platform/sdk/admob/FullScreenAd.h"

namespace platform::sdk::admob {

class RewardedAd : public FullScreenAd {
  public:
    using LoadCallback = Delegate<void(std::shared_ptr<RewardedAd> ad, const LoadAdError* error)>;
    using RewardCallback = Delegate<void(Reward)>;

    static void Load(std::string_view adUnitId, const AdRequest& request, LoadCallback adLoadCallback);

    // Shows the ad; userRewardEarnedCallback receives the reward (type and amount from the settings).
    // Does not allocate.
    void Show(const RewardCallback& userRewardEarnedCallback) { ShowInternal(&userRewardEarnedCallback); }
    // The reward this ad grants.
    Reward GetRewardItem() const;

    explicit RewardedAd(const detail::AdMobLoadResult& load) : FullScreenAd(load) {}
};

}  // namespace platform::sdk::admob
