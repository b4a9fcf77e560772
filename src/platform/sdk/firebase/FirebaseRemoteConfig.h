#pragma once
// The simulated Remote Config. The "server" is a local JSON file of key -> value (strings, numbers or
// booleans; path in the sandbox settings, "firebase.remoteConfigFile"). FetchAsync reads it after a short
// latency (or fails, as the sandbox says); ActivateAsync makes the fetched values the active ones. While an
// update listener is subscribed, the file's modification time is polled on the engine's unscaled clock
// (every "firebase.pollSeconds", default 1 s): a changed file is fetched and the listener receives the keys
// whose values changed or appeared or went away; the app activates them itself. A malformed file is
// reported with a log line and changes nothing.
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/firebase/ConfigValue.h"
#include "platform/sdk/firebase/RemoteConfigTypes.h"
#include "platform/sdk/firebase/Task.h"

namespace platform::sdk::detail {
class RemoteConfigServer;
}

namespace platform::sdk::firebase {

class FirebaseRemoteConfig {
  public:
    // The instance of the running engine.
    static FirebaseRemoteConfig& DefaultInstance();

    // In-app defaults, used where no activated remote value exists. Completes at the next frame.
    Task<void> SetDefaultsAsync(const DefaultsMap& defaults);
    // Reads the server file. With a cache expiration above zero, a successful fetch younger than that is
    // reused without reading the file (0 = always ask the server).
    Task<void> FetchAsync(std::chrono::seconds cacheExpiration);
    Task<void> FetchAsync() { return FetchAsync(std::chrono::hours(12)); }
    // True when fetched values were activated, false when nothing new was there to activate.
    Task<bool> ActivateAsync();
    Task<bool> FetchAndActivateAsync();

    const ConfigInfo& Info() const { return info_; }
    // Every key with an active remote value or a default: its value.
    std::map<std::string, ConfigValue> AllValues() const;
    ConfigValue GetValue(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Real-time updates; see the header comment.
    SdkEvent<FirebaseRemoteConfig&, const ConfigUpdateEventArgs&> OnConfigUpdateListener;

    FirebaseRemoteConfig();
    ~FirebaseRemoteConfig();
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

  private:
    friend class detail::RemoteConfigServer;
    ConfigInfo info_;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    bool hasFetched_ = false;  // fetched_ holds values not yet activated
};

}  // namespace platform::sdk::firebase
