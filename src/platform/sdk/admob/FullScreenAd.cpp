/*
 * Holds what the full-screen formats share, together with the Load entry of each. Load goes
 * through LoadAdMobFullScreen, which answers later with an ad object built from the load result.
 * Showing hands that object to the ad server, and Destroy or the destructor makes the server
 * forget it.
 */
#include "platform/sdk/admob/FullScreenAd.h"

#include "platform/sdk/admob/AppOpenAd.h"
#include "platform/sdk/admob/InterstitialAd.h"
#include "platform/sdk/admob/RewardedAd.h"
#include "platform/sdk/detail/AdMobLoadResult.h"
#include "platform/sdk/detail/AdMobLoader.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::admob {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MediumRectangle:
            return "MediumRectangle";
    }
    return "";
}

FullScreenAd::FullScreenAd(const detail::AdMobLoadResult& load)
    : adUnitId_(load.adUnitId),
      format_(load.format),
      responseInfo_(load.responseInfo),
      expiresAt_(load.expiresAt),
      life_(std::make_shared<int>(0)) {}

FullScreenAd::~FullScreenAd() {
    // Runs after an explicit Destroy too, so ForgetAdMob has to accept an ad it was already told
    // to forget.
    if (auto* rt = detail::SdkRuntime::Find()) rt->ads.ForgetAdMob(*this);
}

bool FullScreenAd::CanShowAd() const {
    if (destroyed_ || shown_) return false;
    const auto* rt = detail::SdkRuntime::Find();
    // The limit itself counts as expired: with expiresAt_ at 100, the ad can be shown at 99.9 but
    // not at 100. Without a runtime there is no clock to compare with, so the answer is false.
    return rt && rt->Now() < expiresAt_;
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto* rt = detail::SdkRuntime::Find()) rt->ads.ForgetAdMob(*this);
}

void FullScreenAd::ShowInternal(const Delegate<void(Reward)>* rewardCallback) {
    // rewardCallback is null for an app-open ad; for a rewarded ad it points at the argument of
    // Show, which may be a temporary, so the pointer must not be kept beyond this call.
    detail::SdkRuntime::Get().ads.ShowAdMob(*this, rewardCallback);
}

void InterstitialAd::Load(std::string_view adUnitId, const AdRequest& request, LoadCallback adLoadCallback) {
    // The format ends up in the ad object, while the kind goes into the fill decision, so the two
    // must agree.
    detail::LoadAdMobFullScreen<InterstitialAd>(AdFormat::Interstitial, AdKind::Interstitial, adUnitId,
                                                request, std::move(adLoadCallback));
}

void AppOpenAd::Load(std::string_view adUnitId, const AdRequest& request, LoadCallback adLoadCallback) {
    detail::LoadAdMobFullScreen<AppOpenAd>(AdFormat::AppOpen, AdKind::AppOpen, adUnitId, request,
                                           std::move(adLoadCallback));
}

void RewardedAd::Load(std::string_view adUnitId, const AdRequest& request, LoadCallback adLoadCallback) {
    detail::LoadAdMobFullScreen<RewardedAd>(AdFormat::Rewarded, AdKind::Rewarded, adUnitId, request,
                                            std::move(adLoadCallback));
}

Reward RewardedAd::GetRewardItem() const {
    // Looked up by ad unit id on each call, not stored with the ad at load time.
    const auto& b = detail::SdkRuntime::Get().ads.Behaviour(GetAdUnitID());
    return {b.rewardType, static_cast<double>(b.rewardAmount)};
}

}  // namespace platform::sdk::admob
