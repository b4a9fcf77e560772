/*
 * Turns anchors, pivot, size and scale into rectangles. ComputeLayout recurses through the parent
 * chain until a root canvas or the bare screen ends it, and the world rect, screen rect and lossy
 * scale are all read from its result. What lies above an element comes from links(), which caches
 * the component lookups, while a live LayoutMemo also keeps finished layouts. Setters registered
 * with AnimationClip let clips drive position and size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/anim/AnimationClip.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"
#include "platform/ui/detail/LayoutMemo.h"

namespace platform {

// Hands out a reference to the member cache, so a later call that finds a changed stamp rewrites
// the same object, canvases included.
const RectTransform::Links& RectTransform::links() const {
    const std::uint64_t version = transform().version();
    if (links_.epoch == detail::componentEpoch && links_.version == version) return links_;
    links_.version = version;
    links_.epoch = detail::componentEpoch;
    links_.parentRect = nullptr;
    links_.own = gameObject().GetComponent<Canvas>();
    links_.canvases.clear();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        GameObject& object = t->gameObject();
        // The canvas of this object was looked up above, so only ancestors are searched here.
        // Walking upwards gives the nearest-first order that canvas() relies on.
        if (auto* c = &object == &gameObject() ? links_.own : object.GetComponent<Canvas>())
            links_.canvases.push_back(c);
        // The nearest ancestor that has a RectTransform counts as the parent. Objects without one
        // in between are passed over, so their local scale does not enter the layout.
        if (!links_.parentRect && t != &transform()) links_.parentRect = object.GetComponent<RectTransform>();
    }
    return links_;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

Vector3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::SetLocalScale(const Vector3& scale) {
    transform().SetLocalScale(scale);
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    detail::LayoutMemo* memo = detail::LayoutMemo::current();
    // A hit is copied out at once, because a later Put may grow the memo's vector and move its
    // entries.
    if (memo)
        if (const Layout* known = memo->Find(this)) return *known;
    // The lambda lets each early return below still pass through the memo store at the end.
    const Layout layout = [&]() -> Layout {
        if (auto* own = links().own; own && own->isRootCanvas()) {
            if (own->renderMode == RenderMode::WorldSpace) {
                // A world-space root is laid out around its pivot: size 200x100 with pivot 0.5,
                // 0.5 gives a rect starting at -100, -50.
                const Vector2 size = sizeDelta;
                return {Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, {1, 1}};
            }
            const Vector2 size = own->canvasSize();
            return {Rect{0, 0, size.x, size.y}, {1, 1}};
        }

        Layout parent;
        if (const RectTransform* p = links().parentRect) {
            parent = p->ComputeLayout();
        } else {
            const Vector2 screen = UI::screenSize();
            parent = {Rect{0, 0, screen.x, screen.y}, {1, 1}};
        }

        // Work in the parent's own units, then take the result into canvas units.
        const Vector2 parentScale{parent.scale.x != 0 ? parent.scale.x : 1e-6f,
                                  parent.scale.y != 0 ? parent.scale.y : 1e-6f};
        // Undoes the parent's scale: a world width of 400 at scale 2 is 200 units. The tiny
        // substitute for a zero scale avoids dividing by zero.
        const Vector2 parentSize = parent.world.size() / parentScale;
        const Vector2 aMin = anchorMin * parentSize;
        const Vector2 aMax = anchorMax * parentSize;
        const Vector2 size = (aMax - aMin) + sizeDelta;
        // Example at scale 1: parent width 200, anchors 0.25 to 0.75, sizeDelta 20, pivot 0.5 and
        // anchoredPosition 10 give size 120 and a pivot at 50 + 50 + 10 = 110, so the element
        // spans 50 to 170.
        const Vector2 pivotLocal = aMin + (aMax - aMin) * pivot + anchoredPosition;
        const Vector2 pivotWorld = parent.world.min() + pivotLocal * parent.scale;

        const Vector3 s = transform().localScale();
        const Vector2 scale = parent.scale * Vector2{s.x, s.y};
        const Vector2 a = pivotWorld - pivot * size * scale;
        const Vector2 b = a + size * scale;
        // A negative scale puts b before a, so the corners are sorted to keep min below max.
        const Vector2 lo{std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
        const Vector2 hi{std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
        return {Rect::MinMax(lo, hi), scale};
    }();
    // The recursion has already stored the parent's layout, so siblings computed later start from
    // that entry.
    if (memo) memo->Put(this, layout);
    return layout;
}

// Only sizes travel up the chain here; no scale is applied. The screen size stands in when no
// parent rect exists.
Rect RectTransform::rect() const {
    Vector2 parentSize = UI::screenSize();
    if (auto* own = links().own; own && own->isRootCanvas()) {
        const Vector2 size = own->renderMode == RenderMode::WorldSpace ? sizeDelta : own->canvasSize();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    if (const RectTransform* p = links().parentRect) parentSize = p->rect().size();
    const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetWorldRect() const {
    return ComputeLayout().world;
}

Rect RectTransform::GetScreenRect() const {
    Canvas* c = canvas();
    // Without an enabled canvas the factor 1 leaves the layout's units as they are.
    const float factor = c ? c->rootCanvas().scaleFactor() : 1.0f;
    return GetWorldRect().Scaled(factor);
}

Vector2 RectTransform::lossyScale2D() const {
    return ComputeLayout().scale;
}

// The enabled flag is read on each call and is not part of the cached links.
Canvas* RectTransform::canvas() const {
    for (Canvas* c : links().canvases)
        if (c->enabled()) return c;
    return nullptr;
}

// The pivot can stay as it is: with no offset and no extra size its share cancels out, so at local
// scale 1 the rect equals the parent's.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace platform

namespace platform {
namespace {
// Keyframe clips can key a UI element's anchored position and size (the reward pointer's swing).
void SetAnchoredX(GameObject& o, float v) {
    // An object without a RectTransform is left alone; the setters never add one.
    if (auto* r = o.GetComponent<RectTransform>()) r->anchoredPosition.x = v;
}
void SetAnchoredY(GameObject& o, float v) {
    if (auto* r = o.GetComponent<RectTransform>()) r->anchoredPosition.y = v;
}
void SetSizeX(GameObject& o, float v) {
    if (auto* r = o.GetComponent<RectTransform>()) r->sizeDelta.x = v;
}
void SetSizeY(GameObject& o, float v) {
    if (auto* r = o.GetComponent<RectTransform>()) r->sizeDelta.y = v;
}
const bool kAnimatable = [] {
    AnimationClip::RegisterProperty("anchoredPosition.x", SetAnchoredX);
    AnimationClip::RegisterProperty("anchoredPosition.y", SetAnchoredY);
    AnimationClip::RegisterProperty("sizeDelta.x", SetSizeX);
    AnimationClip::RegisterProperty("sizeDelta.y", SetSizeY);
    return true;
}();
}  // namespace
}  // namespace platform
