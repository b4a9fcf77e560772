#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class PlayerSensor : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onCollectSoda;
    static inline platform::StaticEvent onEnemyFocus;
};
