#include "platform/sdk/admob/AppStateEventNotifier.h"

#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::admob {

void AppStateEventNotifier::NotifyAppState(AppState state) {
    auto& rt = detail::SdkRuntime::Get();
    if (rt.appState == state) return;
    rt.appState = state;
    // Heard on the main thread at the next update, as the service posts it.
    rt.After(0, [state] { AppStateChanged.Invoke(state); });
}

AppState AppStateEventNotifier::CurrentState() {
    const auto* rt = detail::SdkRuntime::Find();
    return rt ? rt->appState : AppState::Foreground;
}

}  // namespace platform::sdk::admob
