/*
 * Fits the AdMob app-open ad into the shared full-screen flow: RequestLoad hands _appOpenAd to
 * LoadInto as the slot for the load, and ShowHeldAd shows what it holds.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenAd.h"

namespace admob = platform::sdk::admob;

namespace {
constexpr AdMobFullScreenAd::Format kAdMobAppOpenAdFormat{AdMobAppOpenAd::TestID, false};
}  // namespace

AdMobAppOpenAd::AdMobAppOpenAd(const Setup& setup) : AdMobFullScreenAd(kAdMobAppOpenAdFormat, setup) {}

// Call only while _appOpenAd holds an ad.
void AdMobAppOpenAd::ShowHeldAd() {
    _appOpenAd->Show();
}

void AdMobAppOpenAd::RequestLoad(std::string_view adUnitId, const admob::AdRequest& request,
                                 std::uint64_t load) {
    LoadInto(_appOpenAd, adUnitId, request, load);
}
