/*
 * Supplies the capsule's radius, height and axis for its shape description. Each setter stores its
 * value before calling ShapeChanged, so that Describe already returns the new one during a
 * rebuild.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/detail/ShapeGeometry.h"

namespace platform {

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // A rejected axis returns before ShapeChanged, so both the stored direction and the registered
    // shape stay as they were.
    if (axis < kXAxis || axis > kZAxis) {
        Debug::LogError("CapsuleCollider on '" + gameObject().name + "': direction " + std::to_string(axis) +
                        " is not 0 (X), 1 (Y) or 2 (Z); keeping " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

detail::ShapeDesc CapsuleCollider::Describe() const {
    detail::ShapeDesc d = ShapeAtCenter(detail::ShapeType::Capsule);
    d.radius = radius_;
    d.height = height_;
    d.direction = direction_;
    return d;
}

}  // namespace platform
