#pragma once
// The tutorial's warning zone: announces that the child reached the marked spot.
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class EnemyRestriction : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onTriggerWithSphere;

    void OnTriggerEnter(platform::Collider& other) override;
};
