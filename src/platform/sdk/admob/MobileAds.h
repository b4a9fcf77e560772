#pragma once
// Entry of the simulated Google Mobile Ads SDK.
#include <string>

#include "platform/core/Delegate.h"
#include "platform/sdk/admob/AdMobTypes.h"

namespace platform::sdk::admob {

class MobileAds {
  public:
    // Called once on the main thread, a little later. The status is null when the SDK could not start
    // (no application id in the settings, or the sandbox says so); adapters come from the settings.
    using InitCallback = Delegate<void(const InitializationStatus* status)>;

    // Starts the SDK. A second call after success answers again with the same status.
    static void Initialize(InitCallback initCompleteAction);
    static bool IsInitialized();
    // The application id from the sandbox settings ("admob.applicationId"); empty when not set.
    static std::string GetApplicationId();
    // Kept for source compatibility: completions are always raised on the main thread here.
    static void SetRaiseAdEventsOnUnityMainThread(bool) {}
};

}  // namespace platform::sdk::admob
