#pragma once
// A first-scene starter: leaves for its configured scene a fixed time after its first frame, unless the
// first scene was already left by another starter.
#include <string>

#include "platform/core/Behaviour.h"

class FirebaseSceneLoader : public platform::Behaviour {
  public:
    static constexpr float kDelay = 6.0f;
    std::string sceneName = "Splash";

    void Start() override;
    void SceneLoad();
};
