#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenAd.h"

namespace admob = platform::sdk::admob;

namespace {
constexpr AdMobFullScreenAd::Format kAdMobAppOpenAdFormat{AdMobAppOpenAd::TestID, false};
}  // namespace

AdMobAppOpenAd::AdMobAppOpenAd(const Setup& setup) : AdMobFullScreenAd(kAdMobAppOpenAdFormat, setup) {}

void AdMobAppOpenAd::ShowHeldAd() {
    _appOpenAd->Show();
}

void AdMobAppOpenAd::RequestLoad(std::string_view adUnitId, const admob::AdRequest& request,
                                 std::uint64_t load) {
    admob::AppOpenAd::Load(
        adUnitId, request,
        admob::AppOpenAd::LoadCallback(
            [this, load](std::shared_ptr<admob::AppOpenAd> ad, const admob::LoadAdError* error) {
                if (!AcceptLoad(load, ad.get())) return;
                if (ad && !error) _appOpenAd = ad;
                OnLoadCompleted(ad, error);
            },
            this));
}
