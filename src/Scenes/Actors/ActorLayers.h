#pragma once
// Layers the actors rely on. Floors and table tops the child may stand on go on kGround (the movement's
// floor rays see only that layer); pickups go on kPickUp. The actors' trigger volumes sit on their own
// layers that meet only what they look for, so a bot's wide pickup sensor does not report every wall it
// brushes each physics step.
#include "platform/physics/LayerMask.h"

namespace ActorLayers {
inline constexpr int kGround = 8;
inline constexpr int kPickUp = 9;
inline constexpr int kBotSensor = 10;   // a bot's pickup sensor: meets pickups only
inline constexpr int kBot = 11;         // a bot's own volume: meets the seeker's view only
inline constexpr int kSeekerView = 12;  // the seeker's detection volume: meets bots and the child's sensor
inline constexpr int kChildSensor =
    13;                            // the child's sensor: pickups, the submit point, catchers, zones, water
inline constexpr int kChild = 14;  // the child's solid body
inline constexpr platform::LayerMask GroundMask() {
    return platform::LayerMask::FromLayer(kGround);
}
inline constexpr platform::LayerMask PickUpMask() {
    return platform::LayerMask::FromLayer(kPickUp);
}
// The nav mesh area of the floor under water, and the mask of an agent that walks only there (the
// alligator); everybody else walks all areas.
inline constexpr int kWaterNavArea = 3;
inline constexpr int WaterNavMask() {
    return 1 << kWaterNavArea;
}
// Names the layers and sets which of them meet, once per engine (harmless to repeat).
void NameLayers();
}  // namespace ActorLayers
