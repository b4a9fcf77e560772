/*
 * Sets up the high-tier MAX Splash unit on the shared app-open format. It passes no remote key,
 * does not count an empty id list as an error, and refreshes its ids on update.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/Max/MaxAppOpenHi.h"

namespace {
constexpr MaxFullScreenAd::Setup kMaxAppOpenHi{
    &MaxFullScreenAd::AppOpenFormat,
    AdType::Splash,
    AdPriority::Hi,
    {},
    /*checksAdsRemovedOnLoad=*/false,
    /*emptyListIsError=*/false,
    "{0} {1} {2} Load Called But This Ad Is Disabled/Removed.",
    "Trying to load {0} {1} {2} ad:{3}",
    "{0} {1} {2} ad loaded with response : {3}",
    /*reportsToSolarEngine=*/false,
    /*refreshIdsOnUpdate=*/true,
};
}  // namespace

MaxAppOpenHi::MaxAppOpenHi() : MaxFullScreenAd(kMaxAppOpenHi) {}
