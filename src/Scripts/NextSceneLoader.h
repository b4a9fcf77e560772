#pragma once
// Splash loader without ads: once the ad manager is ready, waits and leaves for "Tutorial" until the
// tutorial level has been won, else for "MainMenu".
#include "Scripts/AdManagerReadyListener.h"

class NextSceneLoader : public AdManagerReadyListener {
  public:
    static constexpr float kDelay = 6.0f;

    void LoadMenuScene();

  protected:
    void OnAdManagerReady() override;
};
