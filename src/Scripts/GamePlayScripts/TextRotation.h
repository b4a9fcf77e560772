#pragma once
// Keeps a world-space label facing the main camera.
#include "platform/core/Behaviour.h"

class TextRotation : public platform::Behaviour {
  public:
    void Update() override;
};
