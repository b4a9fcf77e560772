/*
 * Sets up the low-tier rewarded unit without a remote key; it raises the same reward event but
 * leaves the reward lines out.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedLo.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdMobRewardedLo{
    AdType::RewardedVideo,
    AdPriority::Lo,
    {},
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    AdMobFullScreenAd::kStandardLines,
};
}  // namespace

AdMobRewardedLo::AdMobRewardedLo() : AdMobRewardedAd(kAdMobRewardedLo, /*writesRewardLines=*/false) {}
