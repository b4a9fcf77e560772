#pragma once
// Where a catcher stands once it has caught the child: beside the child as the main camera sees it (on the
// side it came from), facing the child, so the camera behind the child shows both instead of the catcher
// hiding the child or sitting behind the camera.
#include "platform/math/Math.h"

namespace platform {
class NavMeshAgent;
class Transform;
}  // namespace platform

class CatchFraming {
  public:
    static constexpr float kBeside = 1.3f;  // metres between the two, middle to middle

    // The spot `distance` from the child along the camera's flat right, on the catcher's side of it.
    static platform::Vector3 SpotBeside(const platform::Vector3& child, const platform::Vector3& catcher,
                                        const platform::Vector3& cameraRight, float distance);
    // Moves the catcher there (over its nav mesh when it has an agent, which then stops) and turns it to
    // the child. Without a main camera it stays where it is and only turns.
    static void StandBeside(platform::Transform& catcher, const platform::Transform& child,
                            platform::NavMeshAgent* agent, float distance = kBeside);
};
