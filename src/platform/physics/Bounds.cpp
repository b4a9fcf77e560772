/*
 * Converts axis-aligned boxes between centre with half size and corner form, and tests them for
 * overlap. Both Encapsulate overloads take the componentwise smallest and largest corners and
 * rebuild through FromMinMax, so growing a default box keeps the origin inside it.
 */
#include "platform/physics/Bounds.h"

namespace platform {

Bounds Bounds::FromMinMax(const Vector3& lo, const Vector3& hi) {
    Bounds b;
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    return b;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Comparisons include equality, so boxes that only share a face intersect.
bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
}

}  // namespace platform
