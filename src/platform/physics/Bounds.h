#pragma once
// An axis-aligned box in world space: a collider's bounds.
#include "platform/math/Math.h"

namespace platform {

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};  // half the size

    Bounds() = default;
    Bounds(const Vector3& boundsCenter, const Vector3& size) : center(boundsCenter), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
};

}  // namespace platform
