#include "1.ZentrikPlugin/PluginSettings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "platform/core/Debug.h"

using nlohmann::json;

namespace {

const std::vector<std::string_view> kUnitClasses = {
    "MaxAppOpenHi",        "MaxAppOpenLo",        "AdMobAppOpenHi",  "AdMobAppOpenLo",
    "AdmobInterstitialHi", "AdMobInterstitialLo", "AdMobRewardedHi", "AdMobRewardedLo",
    "MaxInterstitialHi",   "MaxInterstitialLo",   "MaxRewardedHi",   "MaxRewardedLo",
    "AdmobBanner",         "AdMobMRec",           "MaxBanner",       "MaxMRec",
};

bool IsAdMobUnit(std::string_view className) {
    return className.starts_with("AdMob") || className.starts_with("Admob");
}

// Reads typed values out of one file's JSON, logging every value it has to pass over.
class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    void Warn(std::string_view key, std::string_view problem) const {
        platform::Debug::LogWarning("Plugin settings " + source_ + ": \"" + std::string(key) + "\" " +
                                    std::string(problem));
    }

    const json* Section(const json& parent, std::string_view name, std::string_view key) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            Warn(key, "must be an object; ignored.");
            return nullptr;
        }
        return &*it;
    }
    void Bool(const json& parent, std::string_view name, std::string_view key, bool& out) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Warn(key, "must be true or false; default kept.");
    }
    void Text(const json& parent, std::string_view name, std::string_view key, std::string& out) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Warn(key, "must be a text; default kept.");
    }
    void Number(const json& parent, std::string_view name, std::string_view key, float& out) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return;
        if (it->is_number())
            out = it->get<float>();
        else
            Warn(key, "must be a number; default kept.");
    }
    // True when the key was there and read.
    bool Texts(const json& parent, std::string_view name, std::string_view key,
               std::vector<std::string>& out) const {
        const auto it = parent.find(name);
        if (it == parent.end()) return false;
        if (!it->is_array() ||
            !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); })) {
            Warn(key, "must be a list of texts; default kept.");
            return false;
        }
        out.clear();
        for (const auto& v : *it) out.push_back(v.get<std::string>());
        return true;
    }

  private:
    std::string source_;
};

PluginUnitSettings ReadUnit(const Reader& reader, const json& node, std::string_view className) {
    const std::string prefix = "units." + std::string(className) + ".";
    PluginUnitSettings unit;
    reader.Bool(node, "enableThisAd", prefix + "enableThisAd", unit.enableThisAd);
    reader.Bool(node, "debugAd", prefix + "debugAd", unit.debugAd);
    reader.Number(node, "nextAdLoadDelay", prefix + "nextAdLoadDelay", unit.nextAdLoadDelay);
    if (unit.nextAdLoadDelay < AbstractAd::kMinLoadDelay ||
        unit.nextAdLoadDelay > AbstractAd::kMaxLoadDelay) {
        reader.Warn(prefix + "nextAdLoadDelay", "is outside 0 to 3 seconds; clamped.");
        unit.nextAdLoadDelay =
            std::clamp(unit.nextAdLoadDelay, AbstractAd::kMinLoadDelay, AbstractAd::kMaxLoadDelay);
    }
    reader.Bool(node, "isTestAd", prefix + "isTestAd", unit.isTestAd);
    reader.Text(node, "position", prefix + "position", unit.position);
    reader.Bool(node, "selfShowOnLoad", prefix + "selfShowOnLoad", unit.selfShowOnLoad);

    std::vector<std::string> ids;
    reader.Texts(node, "adIds", prefix + "adIds", ids);
    const bool admob = IsAdMobUnit(className);
    for (auto& id : ids) {
        // An id of the other network's form can never load here; keeping it would only burn a retry.
        if (admob ? AbstractAd::IsAdMobIdForm(id) : AbstractAd::IsMaxIdForm(id))
            unit.adIds.push_back(std::move(id));
        else
            reader.Warn(prefix + "adIds", "holds \"" + id + "\", which is not " +
                                              (admob ? "an AdMob" : "a MAX") + " ad unit id; skipped.");
    }
    return unit;
}

}  // namespace

PluginSettings::PluginSettings() : allAds(kUnitClasses.begin(), kUnitClasses.end()) {}

const std::vector<std::string_view>& PluginSettings::UnitClassNames() {
    return kUnitClasses;
}

bool PluginSettings::IsUnitClassName(std::string_view name) {
    return std::find(kUnitClasses.begin(), kUnitClasses.end(), name) != kUnitClasses.end();
}

const PluginUnitSettings& PluginSettings::Unit(std::string_view className) const {
    static const PluginUnitSettings defaults;
    const auto it = units.find(className);
    return it == units.end() ? defaults : it->second;
}

std::optional<PluginSettings> PluginSettings::Parse(std::string_view text, std::string_view sourceName) {
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (root.is_discarded() || !root.is_object()) {
        platform::Debug::LogError("Plugin settings " + std::string(sourceName) +
                                  ": not a JSON object; the defaults are used and no ad unit has ids.");
        return std::nullopt;
    }
    const Reader reader(sourceName);
    PluginSettings settings;

    if (const json* manager = reader.Section(root, "manager", "manager")) {
        reader.Bool(*manager, "debug", "manager.debug", settings.managerDebug);
        reader.Texts(*manager, "testDeviceAdvertisingIdentifiers", "manager.testDeviceAdvertisingIdentifiers",
                     settings.testDeviceAdvertisingIdentifiers);
    }
    if (const json* max = reader.Section(root, "max", "max"))
        reader.Text(*max, "sdkKey", "max.sdkKey", settings.maxSdkKey);
    if (const json* admob = reader.Section(root, "admob", "admob"))
        reader.Text(*admob, "applicationId", "admob.applicationId", settings.admobApplicationId);
    if (const json* firebase = reader.Section(root, "firebase", "firebase"))
        reader.Text(*firebase, "nextSceneName", "firebase.nextSceneName", settings.firebaseNextSceneName);
    if (const json* checker = reader.Section(root, "internetChecker", "internetChecker"))
        reader.Bool(*checker, "debug", "internetChecker.debug", settings.internetCheckerDebug);
    if (const json* iap = reader.Section(root, "iap", "iap"))
        reader.Bool(*iap, "isAdsRemoved", "iap.isAdsRemoved", settings.isAdsRemoved);

    std::vector<std::string> order;
    if (reader.Texts(root, "allAds", "allAds", order)) {
        settings.allAds.clear();
        for (auto& name : order) {
            if (!IsUnitClassName(name))
                reader.Warn("allAds", "names \"" + name + "\", which is no ad unit class; skipped.");
            else if (std::find(settings.allAds.begin(), settings.allAds.end(), name) != settings.allAds.end())
                reader.Warn("allAds", "names \"" + name + "\" twice; the second is skipped.");
            else
                settings.allAds.push_back(std::move(name));
        }
    }

    if (const json* units = reader.Section(root, "units", "units")) {
        for (const auto& [name, node] : units->items()) {
            if (!IsUnitClassName(name)) {
                reader.Warn("units." + name, "is no ad unit class; ignored.");
                continue;
            }
            if (!node.is_object()) {
                reader.Warn("units." + name, "must be an object; ignored.");
                continue;
            }
            settings.units[name] = ReadUnit(reader, node, name);
        }
    }
    return settings;
}

namespace {
// DefaultPath() from the working folder, else from the nearest folder above it that holds it (tests run in
// the build tree below the assets).
std::filesystem::path LocateDefault() {
    std::error_code ec;
    for (auto dir = std::filesystem::current_path(ec); !ec && !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / PluginSettings::DefaultPath(), ec))
            return dir / PluginSettings::DefaultPath();
        if (dir == dir.root_path()) break;
    }
    return PluginSettings::DefaultPath();
}
}  // namespace

PluginSettings PluginSettings::Load(const std::filesystem::path& file) {
    const std::filesystem::path path = file.empty() ? LocateDefault() : file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::Debug::LogError("Plugin settings " + path.string() +
                                  ": cannot be read; the defaults are used and no ad unit has ids.");
        return PluginSettings();
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return Parse(text, path.string()).value_or(PluginSettings());
}
