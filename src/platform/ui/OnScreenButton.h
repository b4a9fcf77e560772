#pragma once
// An on-screen key: holds its key (Space by default: the jump) while a pointer presses it, and lets go on
// release or when the pointer is lost. Several fingers may press it; the key is held while any does.
#include "platform/input/KeyCode.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class OnScreenButton : public PointerHandler {
  public:
    KeyCode key = KeyCode::Space;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerCancel() override;
    void OnDisable() override;

    bool pressed() const { return pressed_; }

  private:
    void Set(bool held);
    bool pressed_ = false;
};

}  // namespace platform
