/*
 * Sets up the high-tier MAX interstitial under a remote key. Loads check whether ads were removed,
 * an empty id list is not an error, and ids are refreshed on update.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/Max/MaxInterstitialHi.h"

namespace {
constexpr MaxFullScreenAd::Setup kMaxInterstitialHi{
    &MaxFullScreenAd::InterstitialFormat,
    AdType::Interstitial,
    AdPriority::Hi,
    MaxInterstitialHi::InterstitialMultiAdUnitKey,
    /*checksAdsRemovedOnLoad=*/true,
    /*emptyListIsError=*/false,
    "{0} {1} {2} Load Called But This Ad Is Disabled/Removed.",
    "Loading the {0} {1} {2}.",
    "{0} {1} {2} ad loaded with response : {3}",
    /*reportsToSolarEngine=*/true,
    /*refreshIdsOnUpdate=*/true,
};
}  // namespace

MaxInterstitialHi::MaxInterstitialHi() : MaxFullScreenAd(kMaxInterstitialHi) {}
