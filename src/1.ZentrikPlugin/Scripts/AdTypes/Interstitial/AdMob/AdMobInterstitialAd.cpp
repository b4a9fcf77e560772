#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdMobInterstitialAd.h"

namespace admob = platform::sdk::admob;

namespace {
constexpr AdMobFullScreenAd::Format kAdMobInterstitialAdFormat{AdMobInterstitialAd::TestID, true};
}  // namespace

AdMobInterstitialAd::AdMobInterstitialAd(const Setup& setup)
    : AdMobFullScreenAd(kAdMobInterstitialAdFormat, setup) {}

void AdMobInterstitialAd::ShowHeldAd() {
    _interstitialAd->Show();
}

void AdMobInterstitialAd::RequestLoad(std::string_view adUnitId, const admob::AdRequest& request,
                                      std::uint64_t load) {
    admob::InterstitialAd::Load(
        adUnitId, request,
        admob::InterstitialAd::LoadCallback(
            [this, load](std::shared_ptr<admob::InterstitialAd> ad, const admob::LoadAdError* error) {
                if (!AcceptLoad(load, ad.get())) return;
                if (ad && !error) _interstitialAd = ad;
                OnLoadCompleted(ad, error);
            },
            this));
}
