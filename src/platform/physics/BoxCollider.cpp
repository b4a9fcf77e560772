/*
 * Supplies the box size for the collider's shape description and asks for a rebuild whenever that
 * size is set.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/detail/ShapeGeometry.h"

namespace platform {

void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

detail::ShapeDesc BoxCollider::Describe() const {
    detail::ShapeDesc d = ShapeAtCenter(detail::ShapeType::Box);
    d.size = size_;
    return d;
}

}  // namespace platform
