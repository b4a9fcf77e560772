#pragma once
// The sun: one directional light shining along its transform's forward, with a shadow map.
#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"

namespace platform {

class Light : public Behaviour {
  public:
    Color color = Color::white;
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0: shadows leave the ambient and direct light, 1: only ambient

    // The first enabled light (null if none).
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
