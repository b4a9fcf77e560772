/*
 * Passes each call on to the shared SdkRuntime; the Sandbox object holds no state of its own.
 * Setters mostly write straight into the runtime's settings, delivery calls drive its completion
 * queue, and the ad and remote config calls go to the parts that simulate them. A whole new set of
 * settings goes through the runtime's ApplySettings instead of being assigned here.
 */
#include "platform/sdk/Sandbox.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk {

namespace {
detail::SdkRuntime& Rt() {
    return detail::SdkRuntime::Get();
}

// Finds the id's entry or adds one copied from the current defaults, so changing one field keeps
// the rest: SetLatency on an unlisted id leaves its fill as the defaults have it. Later changes to
// the defaults do not reach an entry once it exists.
AdUnitBehaviour& Entry(std::string_view adUnitId) {
    auto& s = Rt().settings;
    auto it = s.adUnits.find(adUnitId);
    if (it == s.adUnits.end()) it = s.adUnits.emplace(std::string(adUnitId), s.defaults).first;
    return it->second;
}
}  // namespace

const char* AdNetworkName(AdNetwork network) {
    return network == AdNetwork::AdMob ? "AdMob" : "AppLovinMax";
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::AppOpen:
            return "AppOpen";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::Banner:
            return "Banner";
        case AdKind::MRec:
            return "MRec";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new kind is not handled.
    return "";
}

Sandbox& Sandbox::Current() {
    return Rt().sandbox;
}

// Settings are applied only after the file has been parsed, so a missing or malformed file leaves
// those in force untouched. The default path is relative to the working directory.
bool Sandbox::LoadSettings(const std::filesystem::path& file) {
    const std::filesystem::path path = file.empty() ? std::filesystem::path("assets/sdk/sandbox.json") : file;
    std::error_code ec;
    // The error_code form does not throw on a file system error; such a path counts as not found.
    if (!std::filesystem::exists(path, ec)) {
        Debug::LogWarning(fmt::format("SDK sandbox: settings file {} not found; using the default settings",
                                      path.string()));
        return false;
    }
    auto parsed = SandboxSettings::Load(path);
    if (!parsed) return false;  // the reason is already logged
    Rt().ApplySettings(*parsed);
    return true;
}

void Sandbox::ApplySettings(const SandboxSettings& settings) {
    Rt().ApplySettings(settings);
}
SandboxSettings& Sandbox::Settings() {
    return Rt().settings;
}
void Sandbox::SetDataDir(const std::filesystem::path& dir) {
    Rt().SetDataDir(dir);
}
std::filesystem::path Sandbox::DataDir() {
    return Rt().DataDir();
}

// Replaces the whole entry, unlike the setters below, which change one field each.
void Sandbox::SetAdUnit(std::string_view adUnitId, const AdUnitBehaviour& behaviour) {
    Entry(adUnitId) = behaviour;
}
// Google's test ids still fill after SetFill(id, false) when looked up through
// SandboxSettings::For, which overrides the entry.
void Sandbox::SetFill(std::string_view adUnitId, bool fill) {
    Entry(adUnitId).fill = fill;
}
void Sandbox::SetLatency(std::string_view adUnitId, double seconds) {
    Entry(adUnitId).latencySeconds = seconds;
}
void Sandbox::SetRewardEarned(std::string_view adUnitId, bool earned) {
    Entry(adUnitId).rewardEarned = earned;
}
void Sandbox::SetFailToShow(std::string_view adUnitId, bool fail) {
    Entry(adUnitId).failToShow = fail;
}
void Sandbox::SetNetworkAvailable(bool available) {
    Rt().settings.networkAvailable = available;
}
const std::vector<LoadRecord>& Sandbox::Loads() const {
    return Rt().ads.Loads();
}

// Counts unfilled loads as well as filled ones, matching the id exactly.
int Sandbox::LoadCount(std::string_view adUnitId) const {
    int n = 0;
    for (const auto& l : Loads())
        if (l.adUnitId == adUnitId) ++n;
    return n;
}

void Sandbox::SetManualDelivery(bool manual) {
    Rt().manualDelivery = manual;
}
bool Sandbox::ManualDelivery() const {
    return Rt().manualDelivery;
}
bool Sandbox::DeliverNext() {
    return Rt().queue.DeliverNext();
}

// Completions posted during a delivery are taken by the same loop. At the cap it returns 100000
// and leaves the rest pending.
int Sandbox::DeliverAll() {
    // A cap guards against completions that keep posting more forever.
    int n = 0;
    while (n < 100000 && Rt().queue.DeliverNext()) ++n;
    return n;
}

std::size_t Sandbox::PendingCount() const {
    return Rt().queue.Size();
}

bool Sandbox::IsShowingAd() const {
    // Find may give null, and no runtime simply means no ad is showing.
    const auto* rt = detail::SdkRuntime::Find();
    return rt && rt->ads.IsShowing();
}

std::optional<ShownAdState> Sandbox::ShownAd() const {
    return Rt().ads.Shown();
}
void Sandbox::CloseShownAd(bool earnedReward) {
    Rt().ads.Close(earnedReward);
}
bool Sandbox::Close() {
    return Rt().ads.CloseButton();
}
void Sandbox::ClickShownAd() {
    Rt().ads.Click();
}
std::vector<InlinePlacement> Sandbox::Placements() const {
    return Rt().ads.Placements();
}

void Sandbox::SetDependencyStatus(firebase::DependencyStatus status) {
    // Stored as the status's name, because the settings keep this field as text, the way the file
    // gives it.
    Rt().settings.dependencyStatus = firebase::DependencyStatusName(status);
}
void Sandbox::SetFetchFails(bool fails) {
    Rt().settings.fetchFails = fails;
}
void Sandbox::SetRemoteConfigFile(const std::filesystem::path& file) {
    Rt().settings.remoteConfigFile = file.string();
}
void Sandbox::PollRemoteConfig() {
    Rt().remoteConfig.PollNow();
}
void Sandbox::RaiseConfigUpdateError(firebase::RemoteConfigError error) {
    Rt().remoteConfig.RaiseError(error);
}

}  // namespace platform::sdk
