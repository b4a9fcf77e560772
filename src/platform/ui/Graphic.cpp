/*
 * Resolves what a drawn element needs from its surroundings: its rect, the canvas above it, the
 * blended opacity and the hit area.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    // Starts at the object itself; a disabled canvas is passed over in favour of one further up.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveFor(gameObject()).alpha;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->GetScreenRect();
    // Contains includes edges, so an empty rect would otherwise still be hit at its corner.
    return r.width > 0 && r.height > 0 && r.Contains(screenPoint);
}

}  // namespace platform
