#pragma once
// What the plugin's scene objects are set up with, read from a JSON file (assets/plugin/plugin_settings.json)
// so ids and switches change without touching code. Every value has a default; a missing file, bad JSON or a
// value of the wrong kind is logged with the file's name and the field (a JSON pointer), and the default
// stands. With no file
// at all the units get no ids, stay uninitialised and no ad is ever requested.
//
//   { "manager":  { "debug": false, "testDeviceAdvertisingIdentifiers": [] },
//     "max":      { "sdkKey": "" },          empty: the SDK's own configured key
//     "admob":    { "applicationId": "" },   empty: the id the AdMob SDK is configured with
//     "firebase": { "nextSceneName": "" },
//     "internetChecker": { "debug": false },
//     "iap":      { "isAdsRemoved": false },
//     "allAds":   [ unit class names, in the order the manager lists them ],
//     "units":    { "<unit class>": { "enableThisAd": true, "debugAd": false, "nextAdLoadDelay": 0.1,
//                                     "isTestAd": false, "adIds": [...], "position": "Bottom",
//                                     "selfShowOnLoad": true } } }
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class JsonReader;
}

struct PluginUnitSettings {
    bool enableThisAd = true;
    bool debugAd = false;
    float nextAdLoadDelay = 0.1f;
    bool isTestAd = false;  // AdMob units only
    std::vector<std::string> adIds;
    std::string position;        // banner and MREC units: the SDK's position name; empty keeps the unit's
    bool selfShowOnLoad = true;  // the MAX banner only
};

class PluginSettings {
  public:
    bool managerDebug = false;
    std::vector<std::string> testDeviceAdvertisingIdentifiers;
    std::string maxSdkKey;
    std::string admobApplicationId;
    std::string firebaseNextSceneName;
    bool internetCheckerDebug = false;
    bool isAdsRemoved = false;
    // Unit class names in the manager's allAds order; for a full-screen tier claimed by two units the later
    // one serves it. Defaults to every unit class in UnitClassNames() order.
    std::vector<std::string> allAds;
    std::map<std::string, PluginUnitSettings, std::less<>> units;

    PluginSettings();

    // Every unit class, in the default allAds order: app-open served by AdMob, interstitial and rewarded by
    // MAX, then the banner and MREC units.
    static const std::vector<std::string_view>& UnitClassNames();
    static bool IsUnitClassName(std::string_view name);
    // The unit's settings, or the defaults when the file had none for it.
    const PluginUnitSettings& Unit(std::string_view className) const;

    static std::filesystem::path DefaultPath() { return "assets/plugin/plugin_settings.json"; }
    // Reads file (DefaultPath() when empty); a missing or malformed file gives the defaults and a log line.
    static PluginSettings Load(const std::filesystem::path& file = {});
    // nullopt (with a log line) only when the text is not a JSON object.
    static std::optional<PluginSettings> Parse(std::string_view json, std::string_view sourceName);
    static std::optional<PluginSettings> Read(platform::JsonReader& reader);
};
