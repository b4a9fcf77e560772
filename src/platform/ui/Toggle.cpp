/*
 * Stores the switch state before listeners run, so a listener that calls isOn() reads the new
 * value.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace platform
