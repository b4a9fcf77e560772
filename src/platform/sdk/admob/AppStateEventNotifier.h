#pragma once
// Foreground/background notifications of the simulated Google Mobile Ads SDK. Driven by the window's focus
// (the app layer calls NotifyAppState on focus lost/gained); tests call it by hand.
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/admob/AdMobTypes.h"

namespace platform::sdk::admob {

class AppStateEventNotifier {
  public:
    // Raised on the main thread when the app goes to the background or returns to the foreground.
    static inline SdkEvent<AppState> AppStateChanged{kClassLevel};

    // Feeds a state change; a repeat of the current state raises nothing (focus events come in pairs).
    static void NotifyAppState(AppState state);
    static AppState CurrentState();
};

}  // namespace platform::sdk::admob
