#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedHi.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdMobRewardedHi{
    AdType::RewardedVideo,
    AdPriority::Hi,
    AdMobRewardedHi::RewardedMultiAdUnitKey,
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    "Loading the {0} {1} {2} ad.",
    "{0} {1} {2} ad loaded with response : {3}",
    "Showing {0} {1} {2} ad.",
    "Priority {0} : {1} {2} {3} ad failed to load an ad with error : {4}",
};
}  // namespace

AdMobRewardedHi::AdMobRewardedHi() : AdMobRewardedAd(kAdMobRewardedHi, /*writesRewardLines=*/true) {}
