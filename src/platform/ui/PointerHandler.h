#pragma once
// A UI element that follows a pointer from press to release (joystick, look area, hold buttons). A press
// that lands on it (topmost hit, or on one of its children) captures that pointer: every move and the
// release of that pointer come here, wherever the pointer is, until it goes up. Several pointers can be
// held at once, each by its own handler. Presses that land on no handler go to the UI's controls.
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

namespace detail {
class PointerService;
}

class PointerHandler : public Behaviour {
  public:
    virtual void OnPointerDown(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) {}
    virtual void OnPointerUp(const PointerEventData& data) {}

    // The handler lost its pointer without a release (disabled, deactivated): let go of what it holds.
    virtual void OnPointerCancel() {}

    // Pointers this handler holds right now.
    int heldPointers() const { return heldPointers_; }

  private:
    friend class detail::PointerService;
    int heldPointers_ = 0;
};

}  // namespace platform
