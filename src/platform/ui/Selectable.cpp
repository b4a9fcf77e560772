/*
 * Ties a control to its object's RectTransform, to the UI service and to the canvas groups around
 * it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UIService.h"

namespace platform {

void Selectable::Awake() {
    RectTransform::Of(gameObject());
}

void Selectable::OnDisable() {
    // FindService may return null, and then there is nothing to forget.
    if (auto* service = Engine::Current().FindService<detail::UIService>()) service->Forget(*this);
}

// The control's own state is tested first, so the canvas groups are consulted only when it passes.
bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsDestroying() &&
           CanvasGroup::EffectiveFor(gameObject()).interactable;
}

RectTransform& Selectable::rectTransform() {
    return RectTransform::Of(gameObject());
}

}  // namespace platform
