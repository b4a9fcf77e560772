/*
 * Keeps a sphere collider's radius and describes the sphere to physics; a new radius is announced
 * through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/detail/ShapeGeometry.h"

namespace platform {

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

detail::ShapeDesc SphereCollider::Describe() const {
    detail::ShapeDesc d = ShapeAtCenter(detail::ShapeType::Sphere);
    d.radius = radius_;
    return d;
}

}  // namespace platform
