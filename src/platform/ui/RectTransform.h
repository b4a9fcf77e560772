#pragma once
// Layout of a UI element, next to its Transform: anchors in the parent's rect, a pivot, a position of
// the pivot relative to the anchors and a size added to the anchors' span. Scale comes from the
// Transform's local scale (x and y); the Transform's position does not place a UI element (move it
// through anchoredPosition), and rotation does not enter the rect (hit tests and 2D triggers use the
// unrotated rect).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class GameObject;

class RectTransform : public Component {
  public:
    // An object has one: AddComponent<RectTransform>() returns the one already there.
    static constexpr bool kOnePerObject = true;
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    // The RectTransform of an object, added when it has none yet.
    static RectTransform& Of(GameObject& object);

    Vector3 localScale() const;
    void SetLocalScale(const Vector3& scale);

    // Own rect in local units, relative to the pivot (size = anchors' span in the parent + sizeDelta).
    Rect rect() const;
    // Rect in canvas units of the root canvas (lower-left origin), through every enclosing rect and scale.
    Rect GetWorldRect() const;
    // The same in screen pixels.
    Rect GetScreenRect() const;
    // Product of the x/y local scales from the root canvas down to this element.
    Vector2 lossyScale2D() const;

    // Nearest enabled Canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;

    // Anchors spanning the whole parent with no extra size: the element fills its parent.
    void Stretch();

    struct Layout {
        Rect world;     // canvas units
        Vector2 scale;  // cumulative scale applied to this element's own units
    };
    Layout ComputeLayout() const;

  private:
    // What the element's layout reads above it, found without a component search while neither the
    // hierarchy (its Transform's version) nor anyone's components (the component epoch) changed.
    struct Links {
        std::uint64_t version = 0;
        std::uint64_t epoch = 0;
        const RectTransform* parentRect = nullptr;
        Canvas* own = nullptr;          // the first Canvas on this object
        std::vector<Canvas*> canvases;  // the first Canvas of this object and of each above, nearest first
    };
    const Links& links() const;
    mutable Links links_;
};

}  // namespace platform
