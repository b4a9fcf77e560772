#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdmobInterstitialHi.h"

namespace {
constexpr AdMobFullScreenAd::Setup kAdmobInterstitialHi{
    AdType::Interstitial,
    AdPriority::Hi,
    AdmobInterstitialHi::InterstitialMultiAdUnitKey,
    /*showChecksInit=*/true,
    /*refreshIdsOnUpdate=*/false,
    "Loading the {0} {1} {2} ad.",
    "{0} {1} {2} ad loaded with response : {3}",
    "Showing {0} {1} {2} ad.",
    "Priority {0} : {1} {2} {3} ad failed to load an ad with error : {4}",
};
}  // namespace

AdmobInterstitialHi::AdmobInterstitialHi() : AdMobInterstitialAd(kAdmobInterstitialHi) {}
