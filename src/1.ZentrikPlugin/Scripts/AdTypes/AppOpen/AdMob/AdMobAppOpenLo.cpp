/*
 * Sets up the low-tier Splash unit, which passes no remote key and refreshes its ids on update.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenLo.h"

namespace {
// The failure line takes five values, {0} to {4}; the other lines take three or four.
constexpr AdMobFullScreenAd::Setup kAdMobAppOpenLo{
    AdType::Splash,
    AdPriority::Lo,
    {},
    /*showChecksInit=*/false,
    /*refreshIdsOnUpdate=*/true,
    {
        "Loading the {0} {1} {2}.",
        "{0} {1} {2} loaded with response : {3}",
        "Showing {0} {1} {2}.",
        "Priority {0} : {1} {2} {3} Admob App OpenLo ad failed to load an ad with error:{4}",
    },
};
}  // namespace

AdMobAppOpenLo::AdMobAppOpenLo() : AdMobAppOpenAd(kAdMobAppOpenLo) {}
