#pragma once
// The engine service behind every simulated SDK: settings, the completion queue on the unscaled clock,
// the ad server, Firebase and SolarEngine state. Created on the first SDK call of an engine; its OnUpdate
// delivers what is due, runs the countdown of the ad on screen and polls the remote config file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/admob/AdMobTypes.h"
#include "platform/sdk/detail/AdServer.h"
#include "platform/sdk/detail/AnalyticsStore.h"
#include "platform/sdk/detail/CompletionQueue.h"
#include "platform/sdk/detail/RemoteConfigServer.h"
#include "platform/sdk/firebase/FirebaseApp.h"

namespace platform::sdk::detail {

class SdkRuntime : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Sdk; }
    // The running engine's runtime (created on first use); asserts that an engine exists.
    static SdkRuntime& Get();
    // Null when there is no engine or no runtime yet.
    static SdkRuntime* Find();

    SdkRuntime();
    ~SdkRuntime() override;

    void OnUpdate(float deltaTime) override;

    double Now() const;
    // Posts fn to run `delay` unscaled seconds from now.
    void After(double delay, std::function<void()> fn);
    void ApplySettings(const SandboxSettings& s);
    std::filesystem::path DataDir();
    void SetDataDir(const std::filesystem::path& dir);
    // The analytics file store, opened on first use; null when the data folder is unusable.
    AnalyticsStore* Analytics();
    bool NetworkAvailable() const;

    SandboxSettings settings;
    Sandbox sandbox;
    CompletionQueue queue;
    AdServer ads;
    RemoteConfigServer remoteConfig;
    bool manualDelivery = false;

    // AdMob
    bool admobInitialized = false;
    std::optional<admob::InitializationStatus> admobStatus;
    admob::AppState appState = admob::AppState::Foreground;

    // MAX
    std::vector<std::string> maxTestDevices;

    // Firebase
    std::unique_ptr<firebase::FirebaseApp> firebaseApp;
    bool analyticsCollection = true;

    // SolarEngine
    bool solarPreInitialized = false;
    bool solarInitialized = false;
    std::string solarAppKey;

  private:
    std::optional<std::filesystem::path> dataDir_;
    bool dataDirFailed_ = false;
    std::unique_ptr<AnalyticsStore> analytics_;
    bool analyticsFailed_ = false;
    int focusListener_ = 0;
};

}  // namespace platform::sdk::detail
