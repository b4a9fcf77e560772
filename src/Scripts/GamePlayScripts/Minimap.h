#pragma once
// The minimap camera's rig: after everything moved it sits above the child, looking straight down,
// turned with the child's heading. The camera on the same object draws into the minimap's texture.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class Minimap : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> player;

    void LateUpdate() override;
};
