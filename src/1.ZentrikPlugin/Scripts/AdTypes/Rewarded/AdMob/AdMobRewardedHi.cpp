/*
 * Sets up the high-tier rewarded unit with a remote key, the standard log lines and the reward
 * lines switched on.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedHi.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdMobRewardedHi{
    AdType::RewardedVideo,
    AdPriority::Hi,
    AdMobRewardedHi::RewardedMultiAdUnitKey,
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    AdMobFullScreenAd::kStandardLines,
};
}  // namespace

AdMobRewardedHi::AdMobRewardedHi() : AdMobRewardedAd(kAdMobRewardedHi, /*writesRewardLines=*/true) {}
