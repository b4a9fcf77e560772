/*
 * Routes two signals into one handler: the initialized event, heard while the component is
 * enabled, and a start-up found already finished in OnEnable. The acted_ latch then lets the
 * subclass reaction through a single time, however often the component is re-enabled.
 */
#include "Scripts/AdManagerReadyListener.h"

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"

using Handler = platform::Delegate<void(AdManagerInitializedEvent&)>;

void AdManagerReadyListener::OnEnable() {
    EventManager::AddListener<AdManagerInitializedEvent>(
        Handler(this, &AdManagerReadyListener::OnAdManagerInitializedEvent));
    // The handler stays subscribed in this case as well; a later event stops at acted_.
    if (HybridAdManager::Instance()->StartUpFinished())
        OnAdManagerInitializedEvent(AdEvents::AdManagerInitializedEvent);
}

void AdManagerReadyListener::OnDisable() {
    EventManager::RemoveListener<AdManagerInitializedEvent>(
        Handler(this, &AdManagerReadyListener::OnAdManagerInitializedEvent));
}

void AdManagerReadyListener::OnAdManagerInitializedEvent(AdManagerInitializedEvent& /*event*/) {
    if (acted_) return;
    // Set before the reaction, so an event raised from inside OnAdManagerReady can't run it again.
    acted_ = true;
    OnAdManagerReady();
}
