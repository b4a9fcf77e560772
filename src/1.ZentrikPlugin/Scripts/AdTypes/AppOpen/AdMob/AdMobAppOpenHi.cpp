/*
 * Sets up the high-tier Splash unit: a show checks initialisation, ids are not refreshed on
 * update, and the log lines are the standard ones.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenHi.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdMobAppOpenHi{
    AdType::Splash,
    AdPriority::Hi,
    AdMobAppOpenHi::AppOpenMultiAdUnitKey,
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    AdMobFullScreenAd::kStandardLines,
};
}  // namespace

AdMobAppOpenHi::AdMobAppOpenHi() : AdMobAppOpenAd(kAdMobAppOpenHi) {}
