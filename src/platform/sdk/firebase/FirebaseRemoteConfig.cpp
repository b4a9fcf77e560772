/*
 * Keeps config values as text in two layers and answers lookups from them, with activated remote
 * values taking precedence over in-app defaults. Fetching and activating are passed, with the task
 * to end, to the remote config server in the SDK runtime. FetchAndActivateAsync chains the two and
 * reports through a task of its own.
 */
#include "platform/sdk/firebase/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::firebase {

namespace {
// Defaults become text so that they have the same form as remote values: true gives "true", 42
// gives "42" and 0.5 gives "0.5".
std::string DefaultText(const DefaultValue& v) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    } visit;
    return std::visit(visit, v);
}
}  // namespace

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
    return detail::SdkRuntime::Get().remoteConfig.Instance();
}

FirebaseRemoteConfig::FirebaseRemoteConfig() = default;
FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

Task<void> FirebaseRemoteConfig::SetDefaultsAsync(const DefaultsMap& defaults) {
    // Merges into earlier defaults: a repeated key is overwritten, other keys stay. Lookups see
    // the new values at once, before the task ends.
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
    Task<void> task;
    detail::SdkRuntime::Get().After(0, [task]() mutable { task.SetResult(); });
    return task;
}

Task<void> FirebaseRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    Task<void> task;
    // The server takes the expiry in seconds as a double, so the 12 hour default arrives as 43200.
    detail::SdkRuntime::Get().remoteConfig.Fetch(task, static_cast<double>(cacheExpiration.count()));
    return task;
}

Task<bool> FirebaseRemoteConfig::ActivateAsync() {
    Task<bool> task;
    detail::SdkRuntime::Get().remoteConfig.Activate(task);
    return task;
}

Task<bool> FirebaseRemoteConfig::FetchAndActivateAsync() {
    Task<bool> result;
    // Zero expiry forces a real read instead of reusing a recent fetch.
    Task<void> fetch = FetchAsync(std::chrono::seconds(0));
    // The config object lives as long as the SDK runtime that delivers these continuations.
    fetch.ContinueWithOnMainThread(
        Task<void>::Continuation(Unowned([this, result](const Task<void>& f) mutable {
            // Without a successful fetch nothing is activated, and the fetch's error text is
            // passed on.
            if (!f.IsCompletedSuccessfully()) {
                result.SetException(f.Exception());
                return;
            }
            ActivateAsync().ContinueWithOnMainThread(
                Task<bool>::Continuation(Unowned([result](const Task<bool>& a) mutable {
                    // A failed activation gives false here, not a fault; only the fetch step can
                    // fault the result.
                    result.SetResult(a.IsCompletedSuccessfully() && a.Result());
                })));
        })));
    return result;
}

std::map<std::string, ConfigValue> FirebaseRemoteConfig::AllValues() const {
    std::map<std::string, ConfigValue> all;
    for (const auto& [key, text] : defaults_) all[key] = ConfigValue(text, ValueSource::DefaultValue);
    // Must follow the defaults loop, so that a remote value overwrites the default of the same
    // key.
    for (const auto& [key, text] : active_) all[key] = ConfigValue(text, ValueSource::RemoteValue);
    return all;
}

ConfigValue FirebaseRemoteConfig::GetValue(std::string_view key) const {
    // An active value wins even when its text is empty. The maps' transparent comparator lets the
    // view be searched without building a string.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

std::vector<std::string> FirebaseRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    // Taken from the merged map, so a key in both layers appears once and the list is sorted.
    for (const auto& [key, value] : AllValues()) keys.push_back(key);
    return keys;
}

}  // namespace platform::sdk::firebase
