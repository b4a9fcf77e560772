#pragma once
// A rectangle overlap volume in UI space. Every frame (also while the game is paused: UI moves on
// real-time tweens), after the late updates, each pair of enabled colliders on different objects of
// which at least one is a trigger is tested: a pair that starts overlapping calls OnTriggerEnter2D,
// one that stops calls OnTriggerExit2D, on the active and enabled behaviours of both objects.
// Disabling, deactivating or destroying a collider ends its overlaps at once: the exits are delivered
// right then, to the behaviours that are still active (the other object's, and this object's own when
// only the collider was switched off).
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;
    // true: the RectTransform's rect is the volume. false: a box of `size` centred `offset` from the
    // pivot, in the element's own units (scaled like its rect).
    bool useRectSize = true;
    Vector2 size{100, 100};
    Vector2 offset{0, 0};

    void OnEnable() override;
    void OnDisable() override;

    // The volume in screen pixels. Objects without a RectTransform use their world x/y position as the
    // pivot and their lossy scale.
    Rect bounds() const;
    bool OverlapPoint(Vector2 screenPoint) const;
    bool IsTouching(const Collider2D& other) const;
};

}  // namespace platform
