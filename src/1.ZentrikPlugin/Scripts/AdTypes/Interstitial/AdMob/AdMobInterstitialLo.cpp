/*
 * Sets up the low-tier interstitial without a remote key; a show checks initialisation and the log
 * lines are the standard ones.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdMobInterstitialLo.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdMobInterstitialLo{
    AdType::Interstitial,
    AdPriority::Lo,
    {},
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    AdMobFullScreenAd::kStandardLines,
};
}  // namespace

AdMobInterstitialLo::AdMobInterstitialLo() : AdMobInterstitialAd(kAdMobInterstitialLo) {}
