#pragma once
// The simulated AppLovin MAX SDK: initialisation and per-format loading and showing by ad unit id. Every
// outcome arrives later through MaxSdkCallbacks. Ready checks and shows do not allocate.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/max/MaxTypes.h"

namespace platform::sdk::max {

class MaxSdk {
  public:
    // Devices that get test ads; recorded (TestDeviceAdvertisingIdentifiers) and reported in the log.
    static void SetTestDeviceAdvertisingIdentifiers(std::span<const std::string> advertisingIdentifiers);
    static const std::vector<std::string>& TestDeviceAdvertisingIdentifiers();
    // The SDK key; when never set, InitializeSdk takes "max.sdkKey" from the sandbox settings.
    static void SetSdkKey(std::string_view sdkKey);
    // Starts the SDK; OnSdkInitializedEvent follows. Without a key, or when the sandbox says so, the
    // configuration reports IsSuccessfullyInitialized false. Loads before success fail with AdLoadFailed.
    static void InitializeSdk();
    static bool IsInitialized();

    // Interstitials
    static void LoadInterstitial(std::string_view adUnitIdentifier);
    static bool IsInterstitialReady(std::string_view adUnitIdentifier);
    static void ShowInterstitial(std::string_view adUnitIdentifier, std::string_view placement = {});

    // Rewarded
    static void LoadRewardedAd(std::string_view adUnitIdentifier);
    static bool IsRewardedAdReady(std::string_view adUnitIdentifier);
    static void ShowRewardedAd(std::string_view adUnitIdentifier, std::string_view placement = {});

    // App open
    static void LoadAppOpenAd(std::string_view adUnitIdentifier);
    static bool IsAppOpenAdReady(std::string_view adUnitIdentifier);
    static void ShowAppOpenAd(std::string_view adUnitIdentifier, std::string_view placement = {});

    // Banners: Create starts the load (loaded / load failed callbacks); a banner starts hidden until
    // ShowBanner. Creating an id that exists replaces it.
    static void CreateBanner(std::string_view adUnitIdentifier, BannerPosition bannerPosition);
    static void LoadBanner(std::string_view adUnitIdentifier);
    static void ShowBanner(std::string_view adUnitIdentifier);
    static void HideBanner(std::string_view adUnitIdentifier);
    static void DestroyBanner(std::string_view adUnitIdentifier);
    static void UpdateBannerPosition(std::string_view adUnitIdentifier, BannerPosition bannerPosition);

    // MRECs (300 x 250), same rules as banners.
    static void CreateMRec(std::string_view adUnitIdentifier, AdViewPosition mrecPosition);
    static void LoadMRec(std::string_view adUnitIdentifier);
    static void ShowMRec(std::string_view adUnitIdentifier);
    static void HideMRec(std::string_view adUnitIdentifier);
    static void DestroyMRec(std::string_view adUnitIdentifier);
    static void UpdateMRecPosition(std::string_view adUnitIdentifier, AdViewPosition mrecPosition);
};

}  // namespace platform::sdk::max
