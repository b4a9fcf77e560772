#pragma once
// The one seedable generator game code draws from (looks and chatter draw from a RandomStream of their
// own, so they shift nobody else's draws).
#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

class Random {
  public:
    static void InitState(std::uint64_t seed);
    // Integer range excludes the maximum (returns min when max <= min).
    static int Range(int minInclusive, int maxExclusive);
    // Float range includes both ends.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace platform
