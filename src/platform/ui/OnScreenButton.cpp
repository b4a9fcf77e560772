/*
 * Turns pointer presses into one virtual key, which goes up only when the last finger leaves or
 * the button is disabled.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/input/Input.h"

namespace platform {

void OnScreenButton::OnPointerDown(const PointerEventData&) {
    Set(true);
}

void OnScreenButton::OnPointerUp(const PointerEventData&) {
    // heldPointers() already counts this release out.
    if (heldPointers() == 0) Set(false);
}

void OnScreenButton::OnPointerCancel() {
    if (heldPointers() == 0) Set(false);
}

void OnScreenButton::OnDisable() {
    Set(false);
}

void OnScreenButton::Set(bool held) {
    // Reports changes only, so a second finger does not press the key again.
    if (pressed_ == held) return;
    pressed_ = held;
    Input::SetVirtualKey(key, held);
}

}  // namespace platform
