#pragma once
// Typed, defaulted reads of the Remote Config values. Fetches once when it starts, applies the updates the
// service pushes while the app runs, and answers every read from the last activated snapshot, falling back
// to the caller's default (with a warning) whenever the snapshot does not hold the key.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Scripts/Singelton.h"
#include "platform/sdk/firebase/ConfigValue.h"
#include "platform/sdk/firebase/FirebaseRemoteConfig.h"
#include "platform/sdk/firebase/Task.h"

class RemoteConfig : public Singelton<RemoteConfig> {
  public:
    bool isInit = false;  // the update listener is subscribed

    void Start() override;
    void OnDestroy() override;

    bool GetRemoteConfigBool(std::string_view key, bool defaultValue);
    std::string GetRemoteConfigString(std::string_view key, std::string_view defaultValue);
    std::int64_t GetRemoteConfigLong(std::string_view key, std::int64_t defaultValue);
    double GetRemoteConfigDouble(std::string_view key, double defaultValue);

    // The snapshot readers see: true once an activation has completed.
    bool IsConfigFetched() const { return _isConfigFetched; }

    void FetchAndStoreRemoteConfigValues();
    void ConfigUpdateListenerEventHandler(platform::sdk::firebase::FirebaseRemoteConfig& sender,
                                          const platform::sdk::firebase::ConfigUpdateEventArgs& update);

  private:
    void OnDependenciesChecked();
    void OnFetched(const platform::sdk::firebase::Task<void>& fetch);
    void OnFetchActivated(const platform::sdk::firebase::Task<bool>& activation);
    void OnUpdateActivated(const platform::sdk::firebase::Task<bool>& activation);
    void StoreActivatedValues();
    // The activated value of key; null before the first activation or when the snapshot lacks it.
    const platform::sdk::firebase::ConfigValue* Find(std::string_view key) const;

    std::map<std::string, platform::sdk::firebase::ConfigValue, std::less<>> _remoteConfigValues;
    bool _isConfigFetched = false;
    bool checkStarted_ = false;
};
