/*
 * Clicks from pointer and code share one path, gated by IsInteractable.
 */
#include "platform/ui/Button.h"

namespace platform {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace platform
