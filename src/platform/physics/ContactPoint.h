#pragma once
// One point of contact between two solid colliders, as seen by the receiver of a collision message:
// the normal points from the other collider towards this one.
#include "platform/math/Math.h"

namespace platform {

class Collider;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace platform
