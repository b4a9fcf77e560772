#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class PlayerTriggerwater : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onPlayerTriggerWater;
    static inline platform::StaticEvent onPlayerTriggerWaterExit;
};
