/*
 * Keeps a local copy of the Remote Config values and answers typed lookups from it. Start runs the
 * dependency check, after which the update listener is attached and a first fetch begins; a fetch
 * and a live update each go through activation before StoreActivatedValues refreshes the copy. The
 * getters read that copy through Find, so they never wait for the network.
 */
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"

#include <charconv>
#include <chrono>

#include "platform/core/Debug.h"
#include "platform/sdk/firebase/FirebaseApp.h"

namespace fb = platform::sdk::firebase;

namespace {

fb::FirebaseRemoteConfig& Service() {
    return fb::FirebaseRemoteConfig::DefaultInstance();
}

using UpdateHandler = platform::Delegate<void(fb::FirebaseRemoteConfig&, const fb::ConfigUpdateEventArgs&)>;

// Shared by the getters, which turn their default into text first so that the warning shows what
// the caller receives.
void WarnDefault(std::string_view key, std::string_view defaultText) {
    std::string line = "Key ";
    line.append(key).append(" not found in Remote Config or values not fetched. Returning default value: ");
    line.append(defaultText);
    platform::Debug::LogWarning(line);
}

// to_chars gives the shortest text that reads back as the same value, 0.1 as "0.1", and 32
// characters hold any double. It writes no terminator, so the string ends at result.ptr.
std::string DoubleText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void RemoteConfig::Start() {
    // The flag is not cleared again, so repeated calls do not add a second listener.
    if (checkStarted_) return;
    checkStarted_ = true;
    // Whatever the check answers, the listener and the first fetch go ahead.
    fb::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        fb::Task<fb::DependencyStatus>::Continuation(
            [this](const fb::Task<fb::DependencyStatus>&) { OnDependenciesChecked(); }, this));
}

void RemoteConfig::OnDependenciesChecked() {
    Service().OnConfigUpdateListener += UpdateHandler(this, &RemoteConfig::ConfigUpdateListenerEventHandler);
    platform::Debug::Log("Firebase initialized, fetching Remote Config values...");
    FetchAndStoreRemoteConfigValues();
    // Means that the listener is attached, not that values have arrived; _isConfigFetched tells
    // that.
    isInit = true;
}

void RemoteConfig::OnDestroy() {
    // isInit is set only after the listener was added. The delegate built here names the same
    // object and method, so that it matches the one to remove.
    if (isInit)
        Service().OnConfigUpdateListener -=
            UpdateHandler(this, &RemoteConfig::ConfigUpdateListenerEventHandler);
}

// A cache age of zero keeps an earlier fetch from being taken as fresh.
void RemoteConfig::FetchAndStoreRemoteConfigValues() {
    Service()
        .FetchAsync(std::chrono::seconds(0))
        .ContinueWithOnMainThread(fb::Task<void>::Continuation(this, &RemoteConfig::OnFetched));
}

void RemoteConfig::OnFetched(const fb::Task<void>& fetch) {
    if (!fetch.IsCompleted()) {
        platform::Debug::Log("Remote Config fetch task failed.");
        return;
    }
    // Without a successful fetch nothing is activated, and the stored values and the flag stay as
    // they are.
    if (Service().Info().LastFetchStatus != fb::LastFetchStatus::Success) {
        platform::Debug::LogWarning("Remote Config fetch failed or no new data was fetched.");
        return;
    }
    Service().ActivateAsync().ContinueWithOnMainThread(
        fb::Task<bool>::Continuation(this, &RemoteConfig::OnFetchActivated));
}

void RemoteConfig::OnFetchActivated(const fb::Task<bool>&) {
    platform::Debug::Log("Remote Config values fetched and activated.");
    _isConfigFetched = true;
    StoreActivatedValues();
}

void RemoteConfig::ConfigUpdateListenerEventHandler(fb::FirebaseRemoteConfig&,
                                                    const fb::ConfigUpdateEventArgs& update) {
    if (update.Error != fb::RemoteConfigError::None) {
        platform::Debug::LogError(std::string("Error occurred while listening: ") +
                                  fb::RemoteConfigErrorName(update.Error));
        return;
    }
    std::string keys = "Updated keys: ";
    for (std::size_t i = 0; i < update.UpdatedKeys.size(); ++i) {
        if (i > 0) keys += ", ";
        keys += update.UpdatedKeys[i];
    }
    platform::Debug::Log(keys);
    Service().ActivateAsync().ContinueWithOnMainThread(
        fb::Task<bool>::Continuation(this, &RemoteConfig::OnUpdateActivated));
}

// A faulted activation leaves the copy and the flag untouched, so the getters go on answering as
// before.
void RemoteConfig::OnUpdateActivated(const fb::Task<bool>& activation) {
    if (activation.IsFaulted()) {
        platform::Debug::LogError("Error activating Remote Config values: " + activation.Exception());
        return;
    }
    platform::Debug::Log("Remote Config values updated and activated.");
    StoreActivatedValues();
    _isConfigFetched = true;
}

// Replaces the whole map, so a key gone from the service falls back to the caller's default.
// Pointers obtained from Find are invalid afterwards.
void RemoteConfig::StoreActivatedValues() {
    const auto all = Service().AllValues();
    _remoteConfigValues = decltype(_remoteConfigValues)(all.begin(), all.end());
}

// Returns null both before the first activation and for an unknown key. The pointer leads into the
// map, so use it before the next store.
const fb::ConfigValue* RemoteConfig::Find(std::string_view key) const {
    if (!_isConfigFetched) return nullptr;
    const auto it = _remoteConfigValues.find(key);
    return it == _remoteConfigValues.end() ? nullptr : &it->second;
}

bool RemoteConfig::GetRemoteConfigBool(std::string_view key, bool defaultValue) {
    // A key that is present wins whatever its value, so a stored false is returned even when the
    // default is true.
    if (const auto* value = Find(key)) return value->BooleanValue();
    WarnDefault(key, defaultValue ? "True" : "False");
    return defaultValue;
}

std::string RemoteConfig::GetRemoteConfigString(std::string_view key, std::string_view defaultValue) {
    if (const auto* value = Find(key)) return value->StringValue();
    WarnDefault(key, defaultValue);
    return std::string(defaultValue);
}

std::int64_t RemoteConfig::GetRemoteConfigLong(std::string_view key, std::int64_t defaultValue) {
    if (const auto* value = Find(key)) return value->LongValue();
    WarnDefault(key, std::to_string(defaultValue));
    return defaultValue;
}

double RemoteConfig::GetRemoteConfigDouble(std::string_view key, double defaultValue) {
    if (const auto* value = Find(key)) return value->DoubleValue();
    WarnDefault(key, DoubleText(defaultValue));
    return defaultValue;
}
