#pragma once
// Result of a nav mesh query (SamplePosition, Raycast).
#include "platform/math/Math.h"

namespace platform {

struct NavMeshHit {
    Vector3 position{0};
    Vector3 normal{0};
    float distance = Mathf::Infinity;
    int mask = 0;  // area bit of the polygon found (1 << area)
    bool hit = false;
};

}  // namespace platform
