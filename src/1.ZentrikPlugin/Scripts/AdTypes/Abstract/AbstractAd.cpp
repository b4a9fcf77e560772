/*
 * Supplies what the ad units share: message building, the checks made before a load, the delayed
 * retry and the upkeep of the id list. A unit's LoadAd asks PassLoadGuards first, and after a
 * failure it can call ScheduleLoadRetry, which calls LoadAd again later. A private flag marks that
 * later call, so a refusal during it also ends the loading cycle. InitializeUnit has to succeed
 * before the guards let a load through.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {

// Returns a view into the caller's text, so that text must outlive it. The cast is needed because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

void AbstractAd::Log(std::string_view message) const {
    if (debugAd) platform::Debug::Log(message);
}

// Only Progress lines depend on debugAd; Always and Error lines are written regardless.
void AbstractAd::Write(Line kind, std::string_view message) const {
    switch (kind) {
        case Line::Progress:
            Log(message);
            break;
        case Line::Always:
            platform::Debug::Log(message);
            break;
        case Line::Error:
            platform::Debug::LogError(message);
            break;
    }
}

// Works in one pass and never rescans inserted text, so an argument that itself contains "{0}"
// comes out unchanged. "{0}_{1}" with A and B gives "A_B"; with the same two arguments "{7}" and
// "{}" are copied as written.
std::string AbstractAd::Compose(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = pattern.substr(i + 1, close - i - 1);
                // When the text up to the closing brace is not all digits, just the opening brace
                // is copied and scanning resumes after it. In "{a{0}" the first brace and the "a"
                // are therefore kept and "{0}" is still filled.
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    std::size_t index = 0;
                    for (char c : digits) index = index * 10 + static_cast<std::size_t>(c - '0');
                    if (index < args.size()) {
                        out.append(*(args.begin() + index));
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        out.push_back(pattern[i]);
        ++i;
    }
    return out;
}

std::string AbstractAd::UnitText(std::string_view pattern,
                                 std::initializer_list<std::string_view> extra) const {
    // At most two extras follow the three names anywhere in the plugin's messages.
    std::string_view args[5] = {ToString(mediationNetwork), ToString(adType), ToString(adPriority)};
    std::size_t count = 3;
    for (std::string_view e : extra)
        if (count < std::size(args)) args[count++] = e;
    // Passes exactly as many arguments as were given, so "{3}" without an extra stays visible
    // instead of turning into empty text. An initializer_list has its length fixed where it is
    // written, hence one call per count. Extras beyond the second are dropped.
    switch (count) {
        case 3:
            return Compose(pattern, {args[0], args[1], args[2]});
        case 4:
            return Compose(pattern, {args[0], args[1], args[2], args[3]});
        default:
            return Compose(pattern, {args[0], args[1], args[2], args[3], args[4]});
    }
}

void AbstractAd::LogUnit(std::string_view pattern, std::initializer_list<std::string_view> extra) const {
    // This spares the composing only. Arguments are evaluated before the call, so callers with a
    // costly extra test debugAd themselves.
    if (debugAd) platform::Debug::Log(UnitText(pattern, extra));
}

void AbstractAd::InitializeUnit(Line emptyListLine, std::string_view emptyListPattern) {
    // A disabled unit takes the same path as one without ids: isInit stays false and the caller's
    // line is written.
    if (!adIds.empty() && enableThisAd) {
        isInit = true;
        return;
    }
    Write(emptyListLine, UnitText(emptyListPattern));
}

bool AbstractAd::PassLoadGuards(std::string_view remoteSwitchKey, bool checkAdsRemoved) {
    const bool passed = CheckLoadGuards(remoteSwitchKey, checkAdsRemoved);
    // A refused retry has no further attempt behind it, so leaving the flag up would report a
    // cycle that no longer exists. A refusal of a direct call leaves the flag alone, since a retry
    // may still be pending.
    if (!passed && inScheduledLoad_) SetLoadingCycleRunning(false);
    return passed;
}

void AbstractAd::ScheduleLoadRetry() {
    Invoke("LoadAd", nextAdLoadDelay, [this] {
        // Raised only for the duration of this call, which is how PassLoadGuards tells a retry
        // from a direct call.
        inScheduledLoad_ = true;
        LoadAd();
        inScheduledLoad_ = false;
    });
}

bool AbstractAd::CheckLoadGuards(std::string_view remoteSwitchKey, bool checkAdsRemoved) const {
    // An empty key short-circuits, so units without a remote switch do not consult RemoteConfig
    // here.
    if (!remoteSwitchKey.empty() && !RemoteConfig::Instance()->GetRemoteConfigBool(remoteSwitchKey, true)) {
        // The one unit line that names the type first.
        if (debugAd)
            platform::Debug::Log(
                Compose("{0} {1} {2} Can Not Load Due to Remote Config.",
                        {ToString(adType), ToString(mediationNetwork), ToString(adPriority)}));
        return false;
    }
    if (!isInit) {
        LogUnit("{0} {1} {2} Load Called But This Ad Is Not Initialized.");
        return false;
    }
    if (!InternetChecker::Instance()->IsInternetAvailable()) {
        LogUnit("{0} {1} {2} Load Called But Internet Not Available");
        return false;
    }
    if (checkAdsRemoved && AdsRemoved()) {
        LogUnit("{0} {1} {2} Load Called But Ads Removed.");
        return false;
    }
    return true;
}

void AbstractAd::ApplyIdentity(MediationNetwork network, AdType type, AdPriority priority,
                               bool refreshIdsFirst) {
    // Runs before the enabled check, yet a disabled unit still keeps its list, because
    // RefreshIdList tests enableThisAd too.
    if (refreshIdsFirst) RefreshIdList();
    if (!enableThisAd) return;
    mediationNetwork = network;
    adType = type;
    adPriority = priority;
    // Must follow the three assignments above, as UnitText builds the name from those fields.
    gameObject().name = priority == AdPriority::None ? UnitText("{0}_{1}") : UnitText("{0}_{1}_{2}");
}

bool AbstractAd::AdsRemoved() {
    return IAPManager::Instance()->isAdsRemoved;
}

bool AbstractAd::HasId(std::string_view id) const {
    return std::find(adIds.begin(), adIds.end(), id) != adIds.end();
}

// Judges length and marker only; it does not show that the id exists or belongs to this app.
bool AbstractAd::IsAdMobIdForm(std::string_view id) {
    return id.size() == 38 && id.find("ca-app-pub") != std::string_view::npos;
}

bool AbstractAd::IsMaxIdForm(std::string_view id) {
    return id.size() == 16;
}

void AbstractAd::AssignIds() {
    std::ifstream file(idsPath);
    if (!file) {
        // Keep the list the scene has rather than leave the placement without ids.
        platform::Debug::LogWarning(gameObject().name + ": cannot read ad unit ids from \"" + idsPath +
                                    "\"; the id list is left as it was.");
        return;
    }
    // Cleared only after the file has opened. A file that opens but holds no valid id leaves the
    // list empty.
    adIds.clear();
    std::string line;
    while (std::getline(file, line)) {
        // Trimming comes before the length test: a 16-character id followed by a carriage return
        // would count as 17 and be rejected.
        const std::string_view id = Trim(line);
        if (id.empty() || !(IsMaxIdForm(id) || IsAdMobIdForm(id))) continue;
        platform::Debug::Log("Banner ID Added To List : " + line);
        adIds.emplace_back(id);
    }
}

void AbstractAd::RefreshIdList() {
    // Fills only an empty list, so ids already set are never overwritten by the file.
    if (enableThisAd && !idsPath.empty() && adIds.empty()) AssignIds();
}
