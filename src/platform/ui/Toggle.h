#pragma once
// An on/off switch: a click flips it and onValueChanged reports the new state.
#include "platform/core/Notifier.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable {
  public:
    Notifier<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);  // notifies when the state changes
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    void OnPointerClick() override;

  private:
    bool isOn_ = true;
};

}  // namespace platform
