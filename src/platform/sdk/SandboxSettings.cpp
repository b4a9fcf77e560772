// SandboxSettings
//   1. lookups (test ids always fill)
//   2. reading the JSON file: typed fields; a bad value keeps its default with a line, unknown keys warn
#include "platform/sdk/SandboxSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"

namespace platform::sdk {

// Compares the whole id, so a different unit under the same publisher prefix is not a test id.
bool TestAdUnits::IsTestId(std::string_view adUnitId) {
    static constexpr std::string_view kIds[] = {
        AppOpen,           Banner,   AdaptiveBanner,       Interstitial,
        InterstitialVideo, Rewarded, RewardedInterstitial, Native};
    for (auto id : kIds)
        if (id == adUnitId) return true;
    return false;
}

// Works on a copy, so forcing a fill leaves the stored entry alone. A test id listed with fill
// false, fillRate 0.2 and latencySeconds 2 comes back with fill true, fillRate 1 and still 2
// seconds; failToShow is kept as well.
AdUnitBehaviour SandboxSettings::For(std::string_view adUnitId) const {
    auto it = adUnits.find(adUnitId);
    AdUnitBehaviour b = it != adUnits.end() ? it->second : defaults;
    if (TestAdUnits::IsTestId(adUnitId)) {
        b.fill = true;
        b.fillRate = 1.0;
    }
    return b;
}

namespace {

using nlohmann::json;

// Seconds are never negative; this many is "never" for any run.
constexpr double kMaxSeconds = 1e9;

// b comes in holding the starting values, and keys absent from the file leave them as they are.
// This lets the same function read the defaults and the units built on them.
void ReadAdUnit(JsonReader& r, const std::string& at, AdUnitBehaviour& b) {
    if (!r.Object(at)) return;
    // This list has to match the reads below: a field read but not listed here would be reported
    // as unknown.
    r.WarnUnknownKeys(
        at, {"fill", "fillRate", "latencySeconds", "rewardEarned", "lateRewardSeconds", "ecpmUsd", "currency",
             "failToShow", "adapterInfo", "networkName", "rewardType", "rewardAmount"});
    r.Read(at + "/fill", b.fill);
    r.Read(at + "/fillRate", b.fillRate, 0.0, 1.0);
    r.Read(at + "/latencySeconds", b.latencySeconds, 0.0, kMaxSeconds);
    r.Read(at + "/rewardEarned", b.rewardEarned);
    // The file can only give 0 or more; the built-in -1, a reward before the close, stays when the
    // key is left out.
    r.Read(at + "/lateRewardSeconds", b.lateRewardSeconds, 0.0, kMaxSeconds);
    r.Read(at + "/ecpmUsd", b.ecpmUsd, 0.0, 1e6);
    r.Read(at + "/currency", b.currency);
    r.Read(at + "/failToShow", b.failToShow);
    r.Read(at + "/adapterInfo", b.adapterInfo);
    r.Read(at + "/networkName", b.networkName);
    r.Read(at + "/rewardType", b.rewardType);
    r.Read(at + "/rewardAmount", b.rewardAmount);
}

// Fills s section by section. Each section is entered only if it is an object, so an absent one
// leaves its fields at their defaults. As with ad units, a new key needs both a read and a place
// in its section's list of known keys.
void ReadAll(JsonReader& r, SandboxSettings& s) {
    r.WarnUnknownKeys("", {"seed", "network", "fullScreen", "banners", "screen", "admob", "max", "firebase",
                           "solarEngine", "adUnits"});
    r.Read("/seed", s.seed);
    if (r.Object("/network")) {
        r.WarnUnknownKeys("/network", {"available"});
        r.Read("/network/available", s.networkAvailable);
    }
    if (r.Object("/fullScreen")) {
        r.WarnUnknownKeys("/fullScreen", {"seconds", "autoClose", "expirySeconds"});
        r.Read("/fullScreen/seconds", s.fullScreenSeconds, 0.0, kMaxSeconds);
        r.Read("/fullScreen/autoClose", s.autoClose);
        r.Read("/fullScreen/expirySeconds", s.adExpirySeconds, 0.0, kMaxSeconds);
    }
    if (r.Object("/banners")) {
        r.WarnUnknownKeys("/banners", {"refreshSeconds"});
        r.Read("/banners/refreshSeconds", s.bannerRefreshSeconds, 0.0, kMaxSeconds);
    }
    if (r.Object("/screen")) {
        r.WarnUnknownKeys("/screen", {"widthDp", "heightDp", "density"});
        // The lower bounds here keep the simulated screen's sizes and density above zero.
        r.Read("/screen/widthDp", s.screenWidthDp, 1, 100000);
        r.Read("/screen/heightDp", s.screenHeightDp, 1, 100000);
        r.Read("/screen/density", s.screenDensity, 0.1f, 100.0f);
    }
    if (r.Object("/admob")) {
        r.WarnUnknownKeys("/admob", {"applicationId", "initSeconds", "initFails", "adapters"});
        r.Read("/admob/applicationId", s.admobApplicationId);
        r.Read("/admob/initSeconds", s.admobInitSeconds, 0.0, kMaxSeconds);
        r.Read("/admob/initFails", s.admobInitFails);
        if (const json* adapters = r.Object("/admob/adapters")) {
            // Collected apart and then swapped in whole, so a listed set replaces the built-in
            // adapter instead of adding to it; an empty object leaves no adapters. An entry whose
            // value cannot be read is left out.
            std::map<std::string, bool> read;
            for (auto it = adapters->begin(); it != adapters->end(); ++it) {
                bool ready = false;
                if (r.Read(JsonReader::Child("/admob/adapters", it.key()), ready)) read[it.key()] = ready;
            }
            s.admobAdapters = std::move(read);
        }
    }
    if (r.Object("/max")) {
        r.WarnUnknownKeys("/max", {"sdkKey", "initSeconds", "initFails"});
        r.Read("/max/sdkKey", s.maxSdkKey);
        r.Read("/max/initSeconds", s.maxInitSeconds, 0.0, kMaxSeconds);
        r.Read("/max/initFails", s.maxInitFails);
    }
    if (r.Object("/firebase")) {
        r.WarnUnknownKeys("/firebase", {"dependencyStatus", "latencySeconds", "fetchFails",
                                        "remoteConfigFile", "pollSeconds"});
        r.Read("/firebase/dependencyStatus", s.dependencyStatus);
        r.Read("/firebase/latencySeconds", s.firebaseSeconds, 0.0, kMaxSeconds);
        r.Read("/firebase/fetchFails", s.fetchFails);
        r.Read("/firebase/remoteConfigFile", s.remoteConfigFile);
        r.Read("/firebase/pollSeconds", s.remoteConfigPollSeconds, 0.0, kMaxSeconds);
    }
    if (r.Object("/solarEngine")) {
        r.WarnUnknownKeys("/solarEngine", {"initSeconds", "initCode", "attributionCode"});
        r.Read("/solarEngine/initSeconds", s.solarInitSeconds, 0.0, kMaxSeconds);
        r.Read("/solarEngine/initCode", s.solarInitCode);
        r.Read("/solarEngine/attributionCode", s.solarAttributionCode);
    }
    if (const json* units = r.Object("/adUnits")) {
        // "default" first, so the listed ids start from it.
        ReadAdUnit(r, "/adUnits/default", s.defaults);
        for (auto it = units->begin(); it != units->end(); ++it) {
            // Already read above; without this skip it would also be stored as an ad unit named
            // "default".
            if (it.key() == "default") continue;
            // Ad unit ids can contain a slash, as the test ids do, so the path is made by Child
            // and not by joining strings.
            const std::string at = JsonReader::Child("/adUnits", it.key());
            // An entry that is not an object is not stored, so For answers that id with the
            // defaults.
            if (!r.Object(at)) continue;
            // If the default sets latencySeconds to 2 and a unit gives only fill false, the unit
            // ends with fill false and 2 seconds.
            AdUnitBehaviour b = s.defaults;
            ReadAdUnit(r, at, b);
            s.adUnits[it.key()] = b;
        }
    }
}

}  // namespace

std::optional<SandboxSettings> SandboxSettings::Parse(std::string_view text, std::string_view sourceName) {
    JsonReader reader(text, std::string(sourceName), "SDK sandbox");
    return Read(reader);
}

// Load and Parse both end here. Null is for a document unusable as a whole; single bad fields
// still give a result.
std::optional<SandboxSettings> SandboxSettings::Read(JsonReader& reader) {
    if (!reader.valid()) return std::nullopt;  // already logged
    if (!reader.root().is_object()) {
        reader.Refuse("", "an object of settings");
        return std::nullopt;
    }
    // Starts from the built-in defaults and not from the settings in force, so a key dropped from
    // the file returns to its default on the next load.
    SandboxSettings s;
    ReadAll(reader, s);
    return s;
}

std::optional<SandboxSettings> SandboxSettings::Load(const std::filesystem::path& file) {
    JsonReader reader = JsonReader::FromFile(file, "SDK sandbox");
    // Returns without logging; Sandbox::LoadSettings gives its own warning for a missing file
    // before it calls this.
    if (!reader.exists()) return std::nullopt;
    return Read(reader);
}

}  // namespace platform::sdk
