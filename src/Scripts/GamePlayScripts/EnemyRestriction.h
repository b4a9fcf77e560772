#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class EnemyRestriction : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onTriggerWithSphere;
};
