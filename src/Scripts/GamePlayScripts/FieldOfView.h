#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class FieldOfView : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onTriggerFieldOfViewPlayer;
    static inline platform::StaticEvent onTriggerFieldOfViewMultiPlayer;
};
