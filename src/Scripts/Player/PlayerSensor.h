#pragma once
// The child's trigger volume: how catchers recognise the player; it picks up pickups on touch, stacks
// them above the head and delivers the whole stack at the submit point.
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/physics/Collider.h"

class NpcPickUpHolder;
class PickUp;
class PickUpCollector;

class PlayerSensor : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onCollectSoda;
    static inline platform::StaticEvent onEnemyFocus;

    platform::Ref<NpcPickUpHolder> pickUpHolder;
    platform::Ref<platform::Collider> coolider;
    float stackOffset = 1;
    int itemCount = 0;
    platform::Ref<platform::ParticleSystem> collectingParticle;
    bool isTutorial = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void ColliderEnable();
    void Collect(PickUp& pickUp);
    void Deliver(PickUpCollector& collector);
};
