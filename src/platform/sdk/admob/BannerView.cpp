/*
 * Keeps a banner's size, position and visibility, and leaves loading to the ad server of the SDK
 * runtime. The server is given the view itself at construction and is told to drop it on Destroy,
 * which the destructor also runs. Once destroyed, a view stays so: LoadAd and Show then return at
 * once.
 */
#include "platform/sdk/admob/BannerView.h"

#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::admob {

BannerView::BannerView(std::string_view adUnitId, AdSize adSize, AdPosition position)
    : adUnitId_(adUnitId), size_(adSize), position_(position), life_(std::make_shared<int>(0)) {
    // FullWidth is the marker -1, not a real width, so it is resolved before the server sees the
    // view: a 360 dp screen gives 360 / 6.4 = 56.25, hence 360 x 56.
    if (size_.Width() == AdSize::FullWidth)
        size_ = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    detail::SdkRuntime::Get().ads.RegisterBanner(*this);
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    detail::SdkRuntime::Get().ads.LoadBanner(*this, request);
}

void BannerView::Show() {
    // A view starts visible, so the server hears only of a return from Hide.
    if (destroyed_ || visible_) return;
    visible_ = true;
    detail::SdkRuntime::Get().ads.BannerBecameVisible(*this);
}

void BannerView::Hide() {
    visible_ = false;
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    // The runtime may already be gone when a view dies; there is then nothing to unregister from.
    if (auto* rt = detail::SdkRuntime::Find()) rt->ads.UnregisterBanner(*this);
}

void BannerView::SetPosition(AdPosition position) {
    position_ = position;
}

float BannerView::GetHeightInPixels() const {
    const auto* rt = detail::SdkRuntime::Find();
    // Sizes are kept in dp: height 50 at density 2.5 gives 125 pixels, or 50 without a runtime.
    return static_cast<float>(size_.Height()) * (rt ? rt->settings.screenDensity : 1.0f);
}

float BannerView::GetWidthInPixels() const {
    const auto* rt = detail::SdkRuntime::Find();
    return static_cast<float>(size_.Width()) * (rt ? rt->settings.screenDensity : 1.0f);
}

}  // namespace platform::sdk::admob
