#pragma once
// Splash loader with ads: once the ad manager is ready, shows the banner and the MREC, and a while later
// hides the MREC and leaves for "Tutorial" until the tutorial level has been won, else for nextSceneName.
#include <string>

#include "Scripts/AdManagerReadyListener.h"

class LoadNextSceneToAds : public AdManagerReadyListener {
  public:
    static constexpr float kDelay = 7.0f;
    std::string nextSceneName = "MainMenu";

    void AdsShow();
    void AdsOff();
    void LoadNextScene();

  protected:
    void OnAdManagerReady() override;
};
