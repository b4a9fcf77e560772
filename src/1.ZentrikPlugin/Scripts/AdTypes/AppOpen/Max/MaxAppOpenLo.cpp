/*
 * Sets up the low-tier MAX Splash unit. Unlike the high tier, it treats an empty id list as an
 * error and does not refresh its ids on update.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/Max/MaxAppOpenLo.h"

namespace {
constexpr MaxFullScreenAd::Setup kMaxAppOpenLo{
    &MaxFullScreenAd::AppOpenFormat,
    AdType::Splash,
    AdPriority::Lo,
    {},
    /*checksAdsRemovedOnLoad=*/false,
    /*emptyListIsError=*/true,
    "{0} {1} {2} Load Called But This Ad Is Disabled.",
    "Trying to load {0} {1} {2} ad: {3}",
    "{0} {1} {2} ad loaded with response : {3}",
    /*reportsToSolarEngine=*/false,
    /*refreshIdsOnUpdate=*/false,
};
}  // namespace

MaxAppOpenLo::MaxAppOpenLo() : MaxFullScreenAd(kMaxAppOpenLo) {}
