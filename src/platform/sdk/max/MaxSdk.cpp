/*
 * Forwards the static SDK calls to the ad server in the SDK runtime, adding the ad kind that the
 * method name stands for. Full-screen formats share one load, ready and show path, while banners
 * and MRECs share a separate path for views that are created, shown, moved and destroyed. Nothing
 * is stored here: the SDK key and the test devices are kept in the runtime.
 */
#include "platform/sdk/max/MaxSdk.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::max {

namespace {
// Looked up anew on each call, so no reference to an ad server is kept from one call to the next.
detail::AdServer& Ads() {
    return detail::SdkRuntime::Get().ads;
}
}  // namespace

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(std::span<const std::string> advertisingIdentifiers) {
    auto& rt = detail::SdkRuntime::Get();
    // Replaces the whole list, so an empty span clears it and the log then reports 0 devices.
    rt.maxTestDevices.assign(advertisingIdentifiers.begin(), advertisingIdentifiers.end());
    Debug::Log(fmt::format("MAX: {} test device(s) set", rt.maxTestDevices.size()));
}

// Refers to the runtime's own list, so a later SetTestDeviceAdvertisingIdentifiers changes what
// the caller sees; copy it to keep a snapshot.
const std::vector<std::string>& MaxSdk::TestDeviceAdvertisingIdentifiers() {
    return detail::SdkRuntime::Get().maxTestDevices;
}

void MaxSdk::SetSdkKey(std::string_view sdkKey) {
    // Overwrites the key in the settings themselves, so a key set by the app replaces the
    // configured one.
    detail::SdkRuntime::Get().settings.maxSdkKey = std::string(sdkKey);
}

void MaxSdk::InitializeSdk() {
    Ads().MaxInitialize();
}

bool MaxSdk::IsInitialized() {
    // Uses Find, not Get, so that the question can be answered with false when there is no
    // runtime.
    const auto* rt = detail::SdkRuntime::Find();
    return rt && rt->ads.MaxInitialized();
}

void MaxSdk::LoadInterstitial(std::string_view id) {
    // The kind travels with the id in each call; load, ready and show of one format must pass the
    // same kind to mean the same ad.
    Ads().MaxLoad(AdKind::Interstitial, id);
}
bool MaxSdk::IsInterstitialReady(std::string_view id) {
    return Ads().MaxReady(AdKind::Interstitial, id);
}
void MaxSdk::ShowInterstitial(std::string_view id, std::string_view placement) {
    Ads().MaxShow(AdKind::Interstitial, id, placement);
}

void MaxSdk::LoadRewardedAd(std::string_view id) {
    Ads().MaxLoad(AdKind::Rewarded, id);
}
bool MaxSdk::IsRewardedAdReady(std::string_view id) {
    return Ads().MaxReady(AdKind::Rewarded, id);
}
void MaxSdk::ShowRewardedAd(std::string_view id, std::string_view placement) {
    Ads().MaxShow(AdKind::Rewarded, id, placement);
}

void MaxSdk::LoadAppOpenAd(std::string_view id) {
    Ads().MaxLoad(AdKind::AppOpen, id);
}
bool MaxSdk::IsAppOpenAdReady(std::string_view id) {
    return Ads().MaxReady(AdKind::AppOpen, id);
}
void MaxSdk::ShowAppOpenAd(std::string_view id, std::string_view placement) {
    Ads().MaxShow(AdKind::AppOpen, id, placement);
}

void MaxSdk::CreateBanner(std::string_view id, BannerPosition position) {
    Ads().MaxCreateView(AdKind::Banner, id, position);
}
void MaxSdk::LoadBanner(std::string_view id) {
    Ads().MaxLoadView(AdKind::Banner, id);
}
void MaxSdk::ShowBanner(std::string_view id) {
    // Show and hide are one operation with a flag, separate from MaxDestroyView, which removes the
    // banner.
    Ads().MaxSetViewVisible(AdKind::Banner, id, true);
}
void MaxSdk::HideBanner(std::string_view id) {
    Ads().MaxSetViewVisible(AdKind::Banner, id, false);
}
void MaxSdk::DestroyBanner(std::string_view id) {
    Ads().MaxDestroyView(AdKind::Banner, id);
}
void MaxSdk::UpdateBannerPosition(std::string_view id, BannerPosition position) {
    Ads().MaxSetViewPosition(AdKind::Banner, id, position);
}

void MaxSdk::CreateMRec(std::string_view id, AdViewPosition position) {
    // Differs from CreateBanner only in the kind passed, so a change to the server's view handling
    // affects both formats.
    Ads().MaxCreateView(AdKind::MRec, id, position);
}
void MaxSdk::LoadMRec(std::string_view id) {
    Ads().MaxLoadView(AdKind::MRec, id);
}
void MaxSdk::ShowMRec(std::string_view id) {
    Ads().MaxSetViewVisible(AdKind::MRec, id, true);
}
void MaxSdk::HideMRec(std::string_view id) {
    Ads().MaxSetViewVisible(AdKind::MRec, id, false);
}
void MaxSdk::DestroyMRec(std::string_view id) {
    Ads().MaxDestroyView(AdKind::MRec, id);
}
void MaxSdk::UpdateMRecPosition(std::string_view id, AdViewPosition position) {
    Ads().MaxSetViewPosition(AdKind::MRec, id, position);
}

}  // namespace platform::sdk::max
