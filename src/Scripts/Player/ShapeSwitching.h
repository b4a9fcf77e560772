#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class ShapeSwitching : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onShapeChange;
    static inline platform::StaticEvent onOriginalShape;
};
