/*
 * Gives Detour objects scoped ownership and offers small vector helpers for code that passes
 * points to and from Detour.
 */
#pragma once
// Owning handles for the Detour objects the nav service keeps, plus the float[3] <-> Vector3 glue.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/math/Math.h"

namespace platform::detail {

// Detour objects come from its own allocator, so they go back through the matching dtFree call and
// not delete.
struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

inline Vector3 ToVector3(const float* p) {
    return {p[0], p[1], p[2]};
}
inline void Store(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
// Ignores height: (0, 5, 0) and (3, 0, 4) are 5 apart.
inline float Distance2D(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
// One NaN or infinite component is enough to fail.
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace platform::detail
