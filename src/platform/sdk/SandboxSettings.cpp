// SandboxSettings
//   1. lookups (test ids always fill)
//   2. reading the JSON file: typed fields, a wrong type rejects the whole file, unknown keys warn
#include "platform/sdk/SandboxSettings.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace platform::sdk {

bool TestAdUnits::IsTestId(std::string_view adUnitId) {
    static constexpr std::string_view kIds[] = {
        AppOpen,           Banner,   AdaptiveBanner,       Interstitial,
        InterstitialVideo, Rewarded, RewardedInterstitial, Native};
    for (auto id : kIds)
        if (id == adUnitId) return true;
    return false;
}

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

struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the known keys of one JSON object; anything else is reported as unknown.
class Reader {
  public:
    Reader(const json& object, std::string path, std::string_view source)
        : object_(object), path_(std::move(path)), source_(source) {
        if (!object_.is_object()) throw BadValue(fmt::format("\"{}\" must be an object", path_));
    }
    ~Reader() {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.count(it.key()))
                Debug::LogWarning(fmt::format("SDK sandbox: {}: unknown setting \"{}{}\" ignored", source_,
                                              Prefix(), it.key()));
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void Bool(const char* key, bool& out) { Read(key, out, &json::is_boolean, "true or false"); }
    void Number(const char* key, double& out) {
        if (const json* v = Find(key)) {
            if (!v->is_number()) throw Bad(key, "a number");
            out = v->get<double>();
        }
    }
    void Seconds(const char* key, double& out) {
        Number(key, out);
        if (out < 0) throw Bad(key, "zero or more seconds");
    }
    template <class I>
    void Integer(const char* key, I& out) {
        if (const json* v = Find(key)) {
            if (!v->is_number_integer()) throw Bad(key, "a whole number");
            out = v->get<I>();
        }
    }
    void String(const char* key, std::string& out) { Read(key, out, &json::is_string, "a string"); }
    const json* Object(const char* key) {
        const json* v = Find(key);
        if (v && !v->is_object()) throw Bad(key, "an object");
        return v;
    }
    std::string Child(const char* key) const { return Prefix() + key; }
    // The object at key, when present, read by fn through its own Reader (which reports its unknown keys).
    template <class Fn>
    void Section(const char* key, Fn fn) {
        if (const json* o = Object(key)) {
            Reader section(*o, Child(key), source_);
            fn(section);
        }
    }

  private:
    template <class T>
    void Read(const char* key, T& out, bool (json::*check)() const noexcept, const char* what) {
        if (const json* v = Find(key)) {
            if (!(v->*check)()) throw Bad(key, what);
            out = v->get<T>();
        }
    }
    const json* Find(const char* key) {
        seen_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    BadValue Bad(const char* key, const char* what) const {
        return BadValue(fmt::format("\"{}{}\" must be {}", Prefix(), key, what));
    }
    std::string Prefix() const { return path_.empty() ? std::string() : path_ + "."; }

    const json& object_;
    std::string path_;
    std::string_view source_;
    std::set<std::string> seen_;
};

void ReadAdUnit(const json& object, const std::string& path, std::string_view source, AdUnitBehaviour& b) {
    Reader r(object, path, source);
    r.Bool("fill", b.fill);
    r.Number("fillRate", b.fillRate);
    if (b.fillRate < 0 || b.fillRate > 1) throw BadValue(fmt::format("\"{}.fillRate\" must be 0 to 1", path));
    r.Seconds("latencySeconds", b.latencySeconds);
    r.Bool("rewardEarned", b.rewardEarned);
    r.Number("ecpmUsd", b.ecpmUsd);
    r.String("currency", b.currency);
    r.Bool("failToShow", b.failToShow);
    r.Bool("adapterInfo", b.adapterInfo);
    r.String("networkName", b.networkName);
    r.String("rewardType", b.rewardType);
    r.Integer("rewardAmount", b.rewardAmount);
}

void ReadAll(const json& root, std::string_view source, SandboxSettings& s) {
    Reader r(root, "", source);
    r.Integer("seed", s.seed);
    r.Section("network", [&](Reader& n) { n.Bool("available", s.networkAvailable); });
    r.Section("fullScreen", [&](Reader& f) {
        f.Seconds("seconds", s.fullScreenSeconds);
        f.Bool("autoClose", s.autoClose);
        f.Seconds("expirySeconds", s.adExpirySeconds);
    });
    r.Section("banners", [&](Reader& b) { b.Seconds("refreshSeconds", s.bannerRefreshSeconds); });
    r.Section("screen", [&](Reader& sc) {
        sc.Integer("widthDp", s.screenWidthDp);
        sc.Integer("heightDp", s.screenHeightDp);
        double density = s.screenDensity;
        sc.Number("density", density);
        s.screenDensity = static_cast<float>(density);
        if (s.screenWidthDp <= 0 || s.screenHeightDp <= 0 || s.screenDensity <= 0)
            throw BadValue("\"screen\" sizes must be positive");
    });
    r.Section("admob", [&](Reader& a) {
        a.String("applicationId", s.admobApplicationId);
        a.Seconds("initSeconds", s.admobInitSeconds);
        a.Bool("initFails", s.admobInitFails);
        if (const json* adapters = a.Object("adapters")) {
            s.admobAdapters.clear();
            for (auto it = adapters->begin(); it != adapters->end(); ++it) {
                if (!it->is_boolean())
                    throw BadValue(
                        fmt::format("\"admob.adapters.{}\" must be true (ready) or false", it.key()));
                s.admobAdapters[it.key()] = it->get<bool>();
            }
        }
    });
    r.Section("max", [&](Reader& m) {
        m.String("sdkKey", s.maxSdkKey);
        m.Seconds("initSeconds", s.maxInitSeconds);
        m.Bool("initFails", s.maxInitFails);
    });
    r.Section("firebase", [&](Reader& f) {
        f.String("dependencyStatus", s.dependencyStatus);
        f.Seconds("latencySeconds", s.firebaseSeconds);
        f.Bool("fetchFails", s.fetchFails);
        f.String("remoteConfigFile", s.remoteConfigFile);
        f.Seconds("pollSeconds", s.remoteConfigPollSeconds);
    });
    r.Section("solarEngine", [&](Reader& se) {
        se.Seconds("initSeconds", s.solarInitSeconds);
        se.Integer("initCode", s.solarInitCode);
        se.Integer("attributionCode", s.solarAttributionCode);
    });
    if (const json* units = r.Object("adUnits")) {
        // "default" first, so the listed ids start from it.
        if (auto d = units->find("default"); d != units->end())
            ReadAdUnit(*d, "adUnits.default", source, s.defaults);
        for (auto it = units->begin(); it != units->end(); ++it) {
            if (it.key() == "default") continue;
            AdUnitBehaviour b = s.defaults;
            ReadAdUnit(*it, "adUnits." + it.key(), source, b);
            s.adUnits[it.key()] = b;
        }
    }
}

}  // namespace

std::optional<SandboxSettings> SandboxSettings::Parse(std::string_view text, std::string_view sourceName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        Debug::LogError(fmt::format("SDK sandbox: {} is not valid JSON ({}); using the default settings",
                                    sourceName, e.what()));
        return std::nullopt;
    }
    const auto rejected = [&](const std::exception& e) {
        Debug::LogError(fmt::format("SDK sandbox: {}: {}; using the default settings", sourceName, e.what()));
        return std::nullopt;
    };
    SandboxSettings s;
    try {
        ReadAll(root, sourceName, s);
    } catch (const BadValue& e) {
        return rejected(e);
    } catch (const json::exception& e) {
        return rejected(e);
    }
    return s;
}

std::optional<SandboxSettings> SandboxSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace platform::sdk
