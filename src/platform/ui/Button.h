#pragma once
// A push button: onClick runs when it is clicked while interactable.
#include "platform/core/Notifier.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
  public:
    Notifier<> onClick;

    // A click from code, as a tap on the button would be (ignores what might cover it). Returns
    // whether onClick ran: not when the button or an enclosing group is not interactable.
    bool Click();

    void OnPointerClick() override { Click(); }
};

}  // namespace platform
