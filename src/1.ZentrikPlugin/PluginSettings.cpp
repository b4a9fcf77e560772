/*
 * Turns the plugin's JSON settings into a PluginSettings value that starts out fully defaulted, so
 * each field the file does not supply keeps a usable value. Load picks the file and Parse takes
 * text, and both end in Read, which walks the sections in turn and hands each entry under "/units"
 * to ReadUnit. One table of unit class names decides which names are accepted and gives the
 * default order. Problems are reported through the reader or the debug log, and reading carries on
 * wherever part of the file is still usable.
 */
#include "1.ZentrikPlugin/PluginSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "platform/core/AssetLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonReader.h"

namespace {

// Names are matched exactly, including the mixed "AdMob" and "Admob" spellings, so a settings file
// must copy them letter for letter. The order matters too: it becomes the default allAds, where
// the later of two units on one tier wins, so moving an entry can change which network serves. The
// views point at string literals and stay valid for the whole run.
const std::vector<std::string_view> kUnitClasses = {
    "MaxAppOpenHi",        "MaxAppOpenLo",        "AdMobAppOpenHi",  "AdMobAppOpenLo",
    "AdmobInterstitialHi", "AdMobInterstitialLo", "AdMobRewardedHi", "AdMobRewardedLo",
    "MaxInterstitialHi",   "MaxInterstitialLo",   "MaxRewardedHi",   "MaxRewardedLo",
    "AdmobBanner",         "AdMobMRec",           "MaxBanner",       "MaxMRec",
};

// Both spellings occur in the table, for example AdmobInterstitialHi beside AdMobInterstitialLo.
// Testing only one would have the other's ids checked against the MAX form and skipped.
bool IsAdMobUnit(std::string_view className) {
    return className.starts_with("AdMob") || className.starts_with("Admob");
}

PluginUnitSettings ReadUnit(platform::JsonReader& reader, const std::string& at, std::string_view className) {
    PluginUnitSettings unit;
    reader.Read(at + "/enableThisAd", unit.enableThisAd);
    reader.Read(at + "/debugAd", unit.debugAd);
    reader.Read(at + "/nextAdLoadDelay", unit.nextAdLoadDelay);
    // A delay of 5 is warned about and becomes 3, and -1 becomes 0, so the unit stays usable with
    // the nearest allowed delay.
    if (unit.nextAdLoadDelay < AbstractAd::kMinLoadDelay ||
        unit.nextAdLoadDelay > AbstractAd::kMaxLoadDelay) {
        reader.Warn(at + "/nextAdLoadDelay", "is outside 0 to 3 seconds; clamped.");
        unit.nextAdLoadDelay =
            std::clamp(unit.nextAdLoadDelay, AbstractAd::kMinLoadDelay, AbstractAd::kMaxLoadDelay);
    }
    reader.Read(at + "/isTestAd", unit.isTestAd);
    reader.Read(at + "/position", unit.position);
    reader.Read(at + "/selfShowOnLoad", unit.selfShowOnLoad);

    // Ids are read into a local list first, so that only those passing the form check reach the
    // unit. Their order is kept, because units try ids from the front.
    std::vector<std::string> ids;
    reader.Read(at + "/adIds", ids);
    const bool admob = IsAdMobUnit(className);
    // A 16-character id is kept for MaxBanner but skipped for AdmobBanner, which needs 38
    // characters and the "ca-app-pub" marker. The id is moved only when accepted, so the warning
    // can still quote a rejected one.
    for (auto& id : ids) {
        // An id of the other network's form can never load here; keeping it would only burn a retry.
        if (admob ? AbstractAd::IsAdMobIdForm(id) : AbstractAd::IsMaxIdForm(id))
            unit.adIds.push_back(std::move(id));
        else
            reader.Warn(at + "/adIds", "holds \"" + id + "\", which is not " +
                                           (admob ? "an AdMob" : "a MAX") + " ad unit id; skipped.");
    }
    return unit;
}

}  // namespace

// Copies the names out of the table, so the table must already be initialised: do not construct a
// PluginSettings as a global in another source file.
PluginSettings::PluginSettings() : allAds(kUnitClasses.begin(), kUnitClasses.end()) {}

const std::vector<std::string_view>& PluginSettings::UnitClassNames() {
    return kUnitClasses;
}

bool PluginSettings::IsUnitClassName(std::string_view name) {
    return std::find(kUnitClasses.begin(), kUnitClasses.end(), name) != kUnitClasses.end();
}

// The result refers either to an entry of this object's map or to one static default shared by all
// misses. Do not keep it beyond the settings object or the entry's removal. The map's transparent
// comparison lets a string_view be looked up without building a string.
const PluginUnitSettings& PluginSettings::Unit(std::string_view className) const {
    static const PluginUnitSettings defaults;
    const auto it = units.find(className);
    return it == units.end() ? defaults : it->second;
}

std::optional<PluginSettings> PluginSettings::Parse(std::string_view text, std::string_view sourceName) {
    platform::JsonReader reader(text, std::string(sourceName), "Plugin settings", {.allowComments = true});
    return Read(reader);
}

std::optional<PluginSettings> PluginSettings::Read(platform::JsonReader& reader) {
    if (!reader.valid() || !reader.root().is_object()) {
        // Text that parses but has another root, such as an array, also gets a refusal naming the
        // expected kind; text that does not parse gets only the log line below.
        if (reader.valid()) reader.Refuse("", "an object");
        platform::Debug::LogError("Plugin settings " + reader.source() +
                                  ": not a JSON object; the defaults are used and no ad unit has ids.");
        return std::nullopt;
    }
    PluginSettings settings;
    if (reader.Object("/manager")) {
        reader.Read("/manager/debug", settings.managerDebug);
        reader.Read("/manager/testDeviceAdvertisingIdentifiers", settings.testDeviceAdvertisingIdentifiers);
    }
    if (reader.Object("/max")) reader.Read("/max/sdkKey", settings.maxSdkKey);
    if (reader.Object("/admob")) reader.Read("/admob/applicationId", settings.admobApplicationId);
    if (reader.Object("/firebase")) reader.Read("/firebase/nextSceneName", settings.firebaseNextSceneName);
    if (reader.Object("/internetChecker"))
        reader.Read("/internetChecker/debug", settings.internetCheckerDebug);
    if (reader.Object("/iap")) reader.Read("/iap/isAdsRemoved", settings.isAdsRemoved);

    std::vector<std::string> order;
    // The default order is cleared only once a list has been read. From then on the file's list
    // replaces it entirely, even if every name in it is skipped.
    if (reader.Read("/allAds", order)) {
        settings.allAds.clear();
        // The list "MaxBanner", "Foo", "MaxBanner" ends as a single "MaxBanner": the unknown name
        // and the repeat are both dropped with a warning, and the first occurrence fixes the
        // position.
        for (auto& name : order) {
            if (!IsUnitClassName(name))
                reader.Warn("/allAds", "names \"" + name + "\", which is no ad unit class; skipped.");
            else if (std::find(settings.allAds.begin(), settings.allAds.end(), name) != settings.allAds.end())
                reader.Warn("/allAds", "names \"" + name + "\" twice; the second is skipped.");
            else
                settings.allAds.push_back(std::move(name));
        }
    }

    if (const nlohmann::json* units = reader.Object("/units")) {
        for (const auto& [name, node] : units->items()) {
            const std::string at = platform::JsonReader::Child("/units", name);
            if (!IsUnitClassName(name)) {
                reader.Warn(at, "is no ad unit class; ignored.");
                continue;
            }
            // An entry that is not an object gets no place in the map, so Unit() answers with the
            // defaults for it. Entries are stored whether or not allAds lists the class.
            if (!reader.Object(at)) continue;
            settings.units[name] = ReadUnit(reader, at, name);
        }
    }
    return settings;
}

PluginSettings PluginSettings::Load(const std::filesystem::path& file) {
    // Only the default path goes through the asset locator; a path given by the caller is used as
    // it stands.
    const std::filesystem::path path =
        file.empty() ? platform::AssetLocator::FindOrSame(DefaultPath()) : file;
    platform::JsonReader reader =
        platform::JsonReader::FromFile(path, "Plugin settings", {.allowComments = true});
    // Checked before Read so that an unreadable file is logged as such and not as malformed JSON.
    // Either way the caller receives a complete default object.
    if (!reader.exists()) {
        platform::Debug::LogError("Plugin settings " + path.string() +
                                  ": cannot be read; the defaults are used and no ad unit has ids.");
        return PluginSettings();
    }
    return Read(reader).value_or(PluginSettings());
}
