#pragma once
// Starts Firebase on the first scene and leaves it once the dependency check has answered; from then on the
// one entry through which the game logs analytics events. Events logged while Firebase is not usable are
// dropped, never queued. A name the service would refuse is sent in a form it accepts (AnalyticsName),
// with one warning the first time that name is seen. Also turns MAX revenue callbacks into the standard
// "ad_impression" event.
#include <set>
#include <string>
#include <string_view>

#include "Scripts/Singelton.h"
#include "platform/sdk/firebase/FirebaseApp.h"
#include "platform/sdk/firebase/Parameter.h"
#include "platform/sdk/firebase/Task.h"
#include "platform/sdk/max/MaxTypes.h"

class FirebaseSetup : public Singelton<FirebaseSetup> {
  public:
    bool isInit = false;  // Firebase is usable and events are sent
    // Loaded once the dependency check has answered. Empty loads nothing: an instance created bare (first
    // reached from code, not placed in the first scene) must not move the player to another scene.
    std::string nextSceneName;

    void Start() override;
    // Runs the dependency check once; a call while it is pending or after success does nothing.
    void Init();

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::string_view parameterName,
                  std::string_view parameterValue);
    void LogEvent(std::string_view eventName, const platform::sdk::firebase::Parameter& parameter);

    // A MAX revenue callback as "ad_impression". adUnit is not used: everything comes from the impression.
    void LogAdImpressionForAppLovinMax(std::string_view adUnit,
                                       const platform::sdk::max::AdInfo& impressionData);

  private:
    void OnDependencyChecked(
        const platform::sdk::firebase::Task<platform::sdk::firebase::DependencyStatus>& task);

    // The name as the service will take it; warns once per distinct name that had to change.
    std::string ServiceName(std::string_view name, bool isEvent);

    platform::sdk::firebase::FirebaseApp* _app = nullptr;  // owned by the SDK
    bool checkPending_ = false;
    std::set<std::string, std::less<>> renamed_;
};
