#pragma once
// Random reachable positions on the level's nav mesh, for spawning pickups and picking patrol targets.
#include <optional>

#include "platform/math/Math.h"

class NavMeshUtility {
  public:
    // A random point of the nav mesh near origin: a sample inside the ball of the given radius snapped
    // to the nearest mesh point within that radius. Samples that find no mesh are retried; then the
    // origin itself is snapped to the mesh (searching wider), and only with no mesh near is the origin
    // returned.
    static platform::Vector3 RandomReachablePosition(float radius, const platform::Vector3& origin);
    // The same, but nothing when no mesh lies near the origin.
    static std::optional<platform::Vector3> TryRandomReachablePosition(float radius,
                                                                       const platform::Vector3& origin);
    // The nearest mesh point to position within maxDistance; false (and position untouched) when none.
    static bool SnapToMesh(platform::Vector3& position, float maxDistance);

    static constexpr int kSampleTries = 8;
    static constexpr float kSnapDistance = 20.0f;
};
