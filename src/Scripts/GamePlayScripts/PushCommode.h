#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class PushCommode : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onCommodeDown;
};
