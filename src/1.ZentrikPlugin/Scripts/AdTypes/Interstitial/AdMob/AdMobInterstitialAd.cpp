/*
 * Fits the AdMob interstitial into the shared full-screen flow, with _interstitialAd as the slot
 * that LoadInto is given.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdMobInterstitialAd.h"

namespace admob = platform::sdk::admob;

namespace {
// The second value is true here and for rewarded ads, but false for app-open ads.
constexpr AdMobFullScreenAd::Format kAdMobInterstitialAdFormat{AdMobInterstitialAd::TestID, true};
}  // namespace

AdMobInterstitialAd::AdMobInterstitialAd(const Setup& setup)
    : AdMobFullScreenAd(kAdMobInterstitialAdFormat, setup) {}

// Call only while _interstitialAd holds an ad.
void AdMobInterstitialAd::ShowHeldAd() {
    _interstitialAd->Show();
}

void AdMobInterstitialAd::RequestLoad(std::string_view adUnitId, const admob::AdRequest& request,
                                      std::uint64_t load) {
    LoadInto(_interstitialAd, adUnitId, request, load);
}
