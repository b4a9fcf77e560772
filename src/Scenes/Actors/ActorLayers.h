#pragma once
// Layers the actors rely on. Floors and table tops the child may stand on go on kGround (the movement's
// floor rays see only that layer); pickups go on kPickUp.
#include "platform/physics/LayerMask.h"

namespace ActorLayers {
inline constexpr int kGround = 8;
inline constexpr int kPickUp = 9;
inline constexpr platform::LayerMask GroundMask() {
    return platform::LayerMask::FromLayer(kGround);
}
inline constexpr platform::LayerMask PickUpMask() {
    return platform::LayerMask::FromLayer(kPickUp);
}
// Names the layers (once per engine; harmless to repeat).
void NameLayers();
}  // namespace ActorLayers
