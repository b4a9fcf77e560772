#pragma once
// A path over the nav mesh as the corners an agent walks through, from start to end.
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class NavMeshPathStatus {
    PathComplete,  // ends at the requested target
    PathPartial,   // ends at the reachable point nearest to an unreachable target
    PathInvalid,   // no path
};

class NavMeshPath {
  public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners();
    // Length along the corners.
    float Length() const;
};

}  // namespace platform
