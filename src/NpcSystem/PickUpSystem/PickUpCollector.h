#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class PickUpCollector : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onCollectedCans;
};
