/*
 * Turns an element or a plain object into an axis-aligned box in screen space and answers overlap
 * questions about it. The box is recomputed on each call, so it follows movement without any
 * cached state. Enabling and disabling enter and remove the collider from the trigger service.
 */
#include "platform/ui/Collider2D.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/Trigger2DService.h"

namespace platform {

void Collider2D::OnEnable() {
    Engine::Current().Service<detail::Trigger2DService>().Register(*this);
}

void Collider2D::OnDisable() {
    if (auto* service = Engine::Current().FindService<detail::Trigger2DService>()) service->Unregister(*this);
}

Rect Collider2D::bounds() const {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        const Vector3 p = transform().position();
        const Vector3 s = transform().lossyScale();
        // A mirrored (negative) scale must not give a negative size; the offset keeps its sign, so
        // the box flips across the pivot.
        const Vector2 extent{std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
        const Vector2 center = Vector2{p.x, p.y} + offset * Vector2{s.x, s.y};
        return Rect::MinMax(center - extent * 0.5f, center + extent * 0.5f);
    }
    const RectTransform::Layout layout = rt->ComputeLayout();
    Rect world = layout.world;
    if (!useRectSize) {
        // Pivot point of the rect, then the box around it in the element's own units.
        const Vector2 pivotWorld = world.min() + rt->pivot * world.size();
        // With the pivot at (125, 210), scale 2, offset (10, 0) and size 20x20, the box spans
        // (125, 190) to (165, 230).
        const Vector2 center = pivotWorld + offset * layout.scale;
        const Vector2 extent{std::fabs(size.x * layout.scale.x), std::fabs(size.y * layout.scale.y)};
        world = Rect::MinMax(center - extent * 0.5f, center + extent * 0.5f);
    }
    const Canvas* c = rt->canvas();
    // Layout is in canvas units, so the root's factor converts it to pixels.
    return world.Scaled(c ? c->rootCanvas().scaleFactor() : 1.0f);
}

bool Collider2D::OverlapPoint(Vector2 screenPoint) const {
    return bounds().Contains(screenPoint);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return bounds().Overlaps(other.bounds());
}

}  // namespace platform
