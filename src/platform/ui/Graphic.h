#pragma once
// Base of the drawn UI elements (images, texts): a colour, whether pointer hits may land on it, and
// its rect. Drawn in hierarchy order under their canvas: later siblings over earlier ones, children
// over their parent.
#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color = Color::white;
    bool raycastTarget = true;

    void Awake() override;

    RectTransform& rectTransform();
    Canvas* canvas() const;
    // Colour alpha times the alpha of the enclosing canvas groups: what the renderer blends with.
    float EffectiveAlpha() const;
    // True when a pointer at this screen point would land on this graphic (rect only; the caller
    // checks order, groups and activity).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
};

}  // namespace platform
