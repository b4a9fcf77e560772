#pragma once
// A valentine character: while the child stands in the water zone it runs straight at the child and
// grabs on touch (its volume is on only while chasing); stepping out of the water ends the chase.
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

class ValentineCharacters : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onTriggerPlayer;
    static constexpr float kChaseSpeed = 5.0f;
    static constexpr float kResetSpeed = 2.0f;

    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Animator> parentAnim;
    platform::Ref<platform::NavMeshAgent> navMeshAgent;
    platform::Ref<platform::Collider> colliders;
    platform::Ref<platform::Transform> playerTransform;
    bool isPlayerTriggerWithWater = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void PlayerTrigger();
    void PlayerTriggerOff();
};
