/*
 * Sets up the high-tier MAX rewarded unit under a remote key. Unlike the MAX interstitials, it
 * does not check on load whether ads were removed; an empty id list is not an error.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/Max/MaxRewardedHi.h"

namespace {
constexpr MaxFullScreenAd::Setup kMaxRewardedHi{
    &MaxFullScreenAd::RewardedFormat,
    AdType::RewardedVideo,
    AdPriority::Hi,
    MaxRewardedHi::RewardedMultiAdUnitKey,
    /*checksAdsRemovedOnLoad=*/false,
    /*emptyListIsError=*/false,
    "{0} {1} {2} Load Called But This Ad Is Disabled/Removed.",
    "Trying to load Rewarded ad: {3}",
    " {0} {1} {2} ad loaded with response : {3}",
    /*reportsToSolarEngine=*/true,
    /*refreshIdsOnUpdate=*/true,
};
}  // namespace

MaxRewardedHi::MaxRewardedHi() : MaxFullScreenAd(kMaxRewardedHi) {}
