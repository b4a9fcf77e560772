/*
 * Finds positions on the nav mesh by sampling around a given origin. RandomReachablePosition wraps
 * the Try variant and falls back to the raw origin, which may then lie off the mesh.
 */
#include "NpcSystem/Utilities/NavMeshUtility.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"

using namespace platform;

Vector3 NavMeshUtility::RandomReachablePosition(float radius, const Vector3& origin) {
    return TryRandomReachablePosition(radius, origin).value_or(origin);
}

std::optional<Vector3> NavMeshUtility::TryRandomReachablePosition(float radius, const Vector3& origin) {
    const float r = std::max(radius, 0.0f);
    // A zero or negative radius skips the random samples and goes straight to snapping the origin.
    if (r > 0.0f) {
        for (int i = 0; i < kSampleTries; ++i) {
            const Vector3 sample = origin + Random::insideUnitSphere() * r;
            NavMeshHit hit;
            if (NavMesh::SamplePosition(sample, hit, r, NavMesh::AllAreas)) return hit.position;
        }
    }
    Vector3 snapped = origin;
    // The search is never narrower than kSnapDistance: radius 3 searches 20, radius 30 searches
    // 30.
    if (SnapToMesh(snapped, std::max(r, kSnapDistance))) return snapped;
    return std::nullopt;
}

bool NavMeshUtility::SnapToMesh(Vector3& position, float maxDistance) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, maxDistance, NavMesh::AllAreas)) return false;
    position = hit.position;
    return true;
}
