#pragma once
// A first-scene starter: leaves for "Splash" a fixed time after its first frame, unless the first scene
// was already left by another starter.
#include "platform/core/Behaviour.h"

class SplashSceneLoader : public platform::Behaviour {
  public:
    static constexpr float kDelay = 5.0f;

    void Start() override;
    void Sceneload();
};
