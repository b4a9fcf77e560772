#pragma once
// What a ray found: the point, the surface normal there, the distance along the ray and the collider.
#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the collider's attached body, or null
    // The body's transform when the collider belongs to a body, else the collider's own.
    Transform* transform() const;
};

}  // namespace platform
