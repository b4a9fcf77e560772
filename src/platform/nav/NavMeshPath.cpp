/*
 * Empties a path back to invalid and adds up its straight segments; fewer than two corners give 0.
 */
#include "platform/nav/NavMeshPath.h"

namespace platform {

void NavMeshPath::ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
}

float NavMeshPath::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace platform
