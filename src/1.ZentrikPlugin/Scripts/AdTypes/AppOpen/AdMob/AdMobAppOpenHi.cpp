#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenHi.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdMobAppOpenHi{
    AdType::Splash,
    AdPriority::Hi,
    AdMobAppOpenHi::AppOpenMultiAdUnitKey,
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    "Loading the {0} {1} {2} ad.",
    "{0} {1} {2} ad loaded with response : {3}",
    "Showing {0} {1} {2} ad.",
    "Priority {0} : {1} {2} {3} ad failed to load an ad with error : {4}",
};
}  // namespace

AdMobAppOpenHi::AdMobAppOpenHi() : AdMobAppOpenAd(kAdMobAppOpenHi) {}
