#pragma once
// Scrolls the water's texture: its renderer's material offset moves diagonally at `speed` per second.
#include "platform/core/Behaviour.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/math/Math.h"

class WaterAnimator : public platform::Behaviour {
  public:
    float speed = 0.1f;
    platform::Ref<platform::MeshRenderer> waterMaterial;  // the renderer whose material scrolls
    platform::Vector2 offset{0, 0};

    void Start() override;
    void Update() override;
};
