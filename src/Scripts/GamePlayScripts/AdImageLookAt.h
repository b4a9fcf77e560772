#pragma once
// Keeps an ad point's icon turned to the main camera.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class AdImageLookAt : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> adIconLookAtImage;
    platform::Ref<platform::Transform> camera;

    void Start() override;
    void Update() override;
};
