#pragma once
// What the simulated ad networks and services do, as read from the sandbox settings file (JSON, default
// assets/sdk/sandbox.json). Every field has a default, so a missing file or key still gives a working
// sandbox. Google's public test ad unit ids always fill, whatever the file says.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class JsonReader;
}

namespace platform::sdk {

// Per ad unit id (AdMob or MAX).
struct AdUnitBehaviour {
    bool fill = true;             // false: every load answers "no fill"
    double fillRate = 1.0;        // chance of a fill when fill is true (0..1, drawn from the sandbox's seed)
    double latencySeconds = 0.5;  // unscaled seconds until the load answers
    bool rewardEarned = true;     // a shown rewarded ad that runs its full time grants the reward
    // >= 0: a MAX reward arrives this long after the ad has closed, as real networks' server-side rewards
    // may; below 0 it arrives before the close.
    double lateRewardSeconds = -1;
    double ecpmUsd = 5.0;  // revenue per thousand impressions; one impression pays ecpmUsd / 1000
    std::string currency = "USD";
    bool failToShow = false;    // showing fails with an internal error
    bool adapterInfo = true;    // false: the response has no loaded-adapter information
    std::string networkName{};  // the serving network ("" = the network's own name)
    std::string rewardType = "coins";
    int rewardAmount = 1;
};

struct SandboxSettings {
    AdUnitBehaviour defaults;                                       // ids not listed
    std::map<std::string, AdUnitBehaviour, std::less<>> adUnits{};  // by ad unit id

    // Full-screen ads: time on screen before the close button / headless auto-close (unscaled seconds).
    double fullScreenSeconds = 5.0;
    bool autoClose = true;            // headless: close after fullScreenSeconds; false: wait for Close
    double adExpirySeconds = 3600;    // a loaded full-screen ad can no longer be shown after this
    double bannerRefreshSeconds = 0;  // > 0: visible banners load a new creative this often

    // Simulated screen, density-independent pixels (for adaptive banner sizes and placements).
    int screenWidthDp = 360;
    int screenHeightDp = 640;
    float screenDensity = 3.0f;

    // AdMob
    std::string admobApplicationId{};
    double admobInitSeconds = 0.3;
    bool admobInitFails = false;  // the initialisation status comes back null
    std::map<std::string, bool> admobAdapters{{"com.google.android.gms.ads.MobileAds", true}};

    // MAX
    std::string maxSdkKey{};
    double maxInitSeconds = 0.5;
    bool maxInitFails = false;

    // Firebase
    std::string dependencyStatus = "Available";  // a DependencyStatus name
    double firebaseSeconds = 0.2;                // dependency check, fetch and activate latency
    bool fetchFails = false;
    std::string remoteConfigFile = "assets/sdk/remote_config.json";
    double remoteConfigPollSeconds = 1.0;

    // SolarEngine
    double solarInitSeconds = 0.3;
    int solarInitCode = 0;
    int solarAttributionCode = 0;

    bool networkAvailable = true;  // false: every ad load fails with a network error
    std::uint64_t seed = 1;        // fill-rate draws

    // Behaviour for an id: the listed one, else the defaults; test ids always fill.
    AdUnitBehaviour For(std::string_view adUnitId) const;

    // Reads a settings file. A missing file gives nullopt quietly; text that is not a JSON object logs a
    // line and gives nullopt, so the caller keeps the settings in force. A value of the wrong kind or out
    // of range logs a line naming the file and the field, and that field keeps its default.
    static std::optional<SandboxSettings> Load(const std::filesystem::path& file);
    static std::optional<SandboxSettings> Parse(std::string_view json, std::string_view sourceName);
    static std::optional<SandboxSettings> Read(JsonReader& reader);
};

// Google's published test ad unit ids.
struct TestAdUnits {
    static constexpr const char* AppOpen = "ca-app-pub-3940256099942544/3419835294";
    static constexpr const char* AdaptiveBanner = "ca-app-pub-3940256099942544/9214589741";
    static constexpr const char* Banner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* Interstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* InterstitialVideo = "ca-app-pub-3940256099942544/8691691433";
    static constexpr const char* Rewarded = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* RewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
    static constexpr const char* Native = "ca-app-pub-3940256099942544/2247696110";
    static bool IsTestId(std::string_view adUnitId);
};

}  // namespace platform::sdk
