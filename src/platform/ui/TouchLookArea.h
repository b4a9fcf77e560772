#pragma once
// A screen area a finger drags to look around: the drag's motion feeds "Mouse X"/"Mouse Y" exactly as mouse
// motion does (per frame, times sensitivity), so the camera reads one pair of axes for both. The mouse's
// own pointer is left out: its motion already reaches those axes from the window.
#include "platform/ui/PointerHandler.h"

namespace platform {

class TouchLookArea : public PointerHandler {
  public:
    float sensitivity = 1.0f;

    void OnDrag(const PointerEventData& data) override;
};

}  // namespace platform
