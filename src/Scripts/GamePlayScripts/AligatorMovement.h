#pragma once
// The beach's alligator: patrols its waypoints in the water, chases the child while the child stands in
// water, and catches on touch (its volume is on only while chasing).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

class AligatorMovement : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onTriggerPlayer;

    std::vector<platform::Ref<platform::Transform>> waypoints;
    platform::Ref<platform::NavMeshAgent> navMeshAgent;
    platform::Ref<platform::Collider> ownCollider;
    platform::Ref<platform::Transform> playerTransform;
    int currentWaypointIndex = 0;
    bool isPlayerTriggerWithWater = false;
    float chaseSpeed = 3.5f;
    float patrolSpeed = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void MoveToNextDestination();
    void PlayerTrigger();
    void PlayerTriggerOff();

  private:
    bool started_ = false;
    bool holding_ = false;  // it caught the child and waits beside it
};
