/*
 * Sets up the low-tier MAX interstitial. It has the same log lines and reporting as the high tier,
 * but passes no remote key and treats an empty id list as an error.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/Max/MaxInterstitialLo.h"

namespace {
constexpr MaxFullScreenAd::Setup kMaxInterstitialLo{
    &MaxFullScreenAd::InterstitialFormat,
    AdType::Interstitial,
    AdPriority::Lo,
    {},
    /*checksAdsRemovedOnLoad=*/true,
    /*emptyListIsError=*/true,
    "{0} {1} {2} Load Called But This Ad Is Disabled/Removed.",
    "Loading the {0} {1} {2}.",
    "{0} {1} {2} ad loaded with response : {3}",
    /*reportsToSolarEngine=*/true,
    /*refreshIdsOnUpdate=*/true,
};
}  // namespace

MaxInterstitialLo::MaxInterstitialLo() : MaxFullScreenAd(kMaxInterstitialLo) {}
