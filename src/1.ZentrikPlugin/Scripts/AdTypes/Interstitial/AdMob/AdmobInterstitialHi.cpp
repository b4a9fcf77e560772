/*
 * Sets up the high-tier interstitial, which differs from the low tier only in its priority and in
 * naming a remote key.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdmobInterstitialHi.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdmobInterstitialHi{
    AdType::Interstitial,
    AdPriority::Hi,
    AdmobInterstitialHi::InterstitialMultiAdUnitKey,
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    AdMobFullScreenAd::kStandardLines,
};
}  // namespace

AdmobInterstitialHi::AdmobInterstitialHi() : AdMobInterstitialAd(kAdmobInterstitialHi) {}
