#pragma once
// Clips what its object's children draw to its rect (a scroll view, a round minimap frame).
#include "platform/core/Behaviour.h"

namespace platform {

class Mask : public Behaviour {
  public:
    bool showMaskGraphic = true;  // the object's own image is drawn too
};

}  // namespace platform
