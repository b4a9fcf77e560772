#pragma once
// The seeker's patrol: a closed loop of waypoints walked in order on the nav mesh.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

class AICharacterMovement : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::Transform>> waypoints;
    platform::Ref<platform::NavMeshAgent> navMeshAgent;
    platform::Ref<platform::Animator> anim;
    int currentWaypointIndex = 0;
    bool isTurorial = false;

    void Start() override;
    void Update() override;
    void MoveToNextWaypoint();
    // A new route (from an activation zone); the index is kept, wrapped into the new route.
    void SetWaypoints(std::vector<platform::Ref<platform::Transform>> route);

  private:
    bool started_ = false;
};
