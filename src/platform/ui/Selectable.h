#pragma once
// Base of the UI controls that take pointer input (buttons, toggles, sliders, input fields). A control
// reacts only while it is interactable, active and enabled, and every enclosing canvas group is
// interactable.
#include "platform/core/Behaviour.h"

namespace platform {

class RectTransform;

class Selectable : public Behaviour {
  public:
    bool interactable = true;

    void Awake() override;
    void OnDisable() override;

    bool IsInteractable() const;
    RectTransform& rectTransform();

    // Pointer events, delivered by UI to the control under the pointer (or its nearest ancestor
    // control). A click is a press and a release on the same control.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    // Focus moved away (a press elsewhere, or the control went away).
    virtual void OnDeselect() {}
};

}  // namespace platform
