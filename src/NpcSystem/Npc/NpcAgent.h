/*
 * Holds the agent, animator and marker that a derived character steers with. A derived class
 * extends Init and supplies Tick, which is empty here; it then pairs SetUpNewDestination with
 * StartMove and checks isAgentOnPoint.
 */
#pragma once
// A non-player character that walks the nav mesh through its agent, toward a destination marker or a
// scene object, with the walking animation.
#include "NpcSystem/Npc/MoveSettings.h"
#include "NpcSystem/Npc/NpcBase.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

class NpcAgent : public NpcBase {
  public:
    bool isInit = false;
    bool debug = false;
    MoveSettings moveSettings;
    // Refers to the marker's transform or to the scene object last given as a target.
    platform::Ref<platform::Transform> Destination;
    // Spread of the random spot around an interest point, not a limit on the distance walked.
    float moveRadius = 3;

    void Init() override;
    void Tick() override {}
    int Interact() override { return 0; }
    void Kill() override {}

    void StartMove(float speed);
    void StopMove();
    bool isAgentOnPoint() const;
    void SetUpNewDestination();
    void SetUpNewDestination(platform::Transform& toPoint);

    platform::NavMeshAgent* agent() const { return agent_.get(); }
    platform::Animator* animator() const { return anim_.get(); }
    platform::GameObject* destinationMarker() const { return marker_.get(); }

    static inline const int kMoveSpeed = platform::Animator::StringToHash("moveSpeed");

  protected:
    platform::Ref<platform::NavMeshAgent> agent_;
    platform::Ref<platform::Animator> anim_;
    platform::Ref<platform::GameObject> marker_;
};
