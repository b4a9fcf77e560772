#pragma once
// A trigger zone that hands the seeker a new route when the child walks in, and slows him while the
// child stays inside.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class AICharacterMovement;

class AienemyActivate : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::Transform>> wayPoints;
    platform::Ref<AICharacterMovement> aICharacterMovement;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    void SetSpeed(float speed);
};
