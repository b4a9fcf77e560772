#pragma once
// Base of the splash scene's loaders: hears AdManagerInitializedEvent while enabled and acts on it once.
// A loader enabled after the ad manager's start-up already ended (the splash loaded late) acts at once,
// so the splash never waits for an event that was raised before it existed.
#include "1.ZentrikPlugin/EventSystem/AdManagerInitializedEvent.h"
#include "platform/core/Behaviour.h"

class AdManagerReadyListener : public platform::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void OnAdManagerInitializedEvent(AdManagerInitializedEvent& event);
    bool HasActed() const { return acted_; }

  protected:
    // The loader's reaction, run at most once per loader.
    virtual void OnAdManagerReady() = 0;

  private:
    bool acted_ = false;
};
