#pragma once
// Starts the SolarEngine SDK with the app key read from remote configuration 2 s after the first frame, and
// forwards every paid-impression callback of the ad units to it, for AdMob and for MAX. The reports do not
// wait for the SDK to be started: the SDK receives each record in any case.
#include <string>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"
#include "Scripts/Singelton.h"
#include "platform/sdk/admob/AdMobTypes.h"
#include "platform/sdk/max/MaxTypes.h"

class SolarEngineSetup : public Singelton<SolarEngineSetup> {
  public:
    static constexpr std::string_view _solarEngineRemoteKey = "Wobblecrest_Android_Solar_Enigne_Key";
    // Ad platform of an AdMob record whose response names no loaded adapter.
    static constexpr std::string_view kUnknownAdSource = "unknown";

    bool isInit = false;      // set by the SDK's callbacks; nothing reads it
    std::string solarAppKey;  // read from remote configuration by InitSDK
    // The AdMob application id put in AdMob impression records (a setting); empty falls back to the id the
    // AdMob SDK was configured with.
    std::string admobApplicationId;

    void Start() override;
    void InitSDK();

    void LogAdImpressionForAdmob(const platform::sdk::admob::ResponseInfo& adResponseInfo,
                                 const platform::sdk::admob::AdValue& adValue, AdType adType);
    void LogAdImpressionForMax(const platform::sdk::max::AdInfo& adInfo, AdType adType);

  private:
    void OnAttribution(int code, const std::string& attributionData);
    void OnInitCompleted(int code);
};
