/*
 * Captures one pointer and turns its position into two virtual axes plus a handle offset. Follow
 * does this on press and drag; Release puts everything back to the centre and frees the stick for
 * another pointer.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void OnScreenJoystick::OnPointerDown(const PointerEventData& data) {
    if (pointerId_ != kNone) return;  // one thumb steers; a second finger on the stick is ignored
    pointerId_ = data.pointerId;
    Follow(data.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == pointerId_) Follow(data.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == pointerId_) Release();
}

void OnScreenJoystick::OnPointerCancel() {
    Release();
}

void OnScreenJoystick::OnDisable() {
    // An idle stick leaves the axes alone when disabled.
    if (pointerId_ != kNone) Release();
}

void OnScreenJoystick::Follow(Vector2 screenPoint) {
    const Rect rect = RectTransform::Of(gameObject()).GetScreenRect();
    const float radius = 0.5f * std::min(rect.width, rect.height);
    // A rect without area reads as centred, avoiding a division by zero.
    Vector2 offset = radius > 0 ? (screenPoint - rect.center()) / radius : Vector2(0, 0);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // With radius 100, a pointer 120 right and 160 up gives (1.2, 1.6), length 2, clamped to (0.6,
    // 0.8).
    if (length > 1) offset /= length;
    // The dead zone affects only the reported value; the handle still shows small offsets.
    value_ = length < deadZone ? Vector2(0, 0) : offset;
    Input::SetVirtualAxis(horizontalAxis, value_.x);
    Input::SetVirtualAxis(verticalAxis, value_.y);
    if (RectTransform* h = handle.get()) {
        // The handle moves in the element's own units, not screen pixels.
        const Vector2 size = RectTransform::Of(gameObject()).sizeDelta;
        h->anchoredPosition = offset * (0.5f * std::min(size.x, size.y));
    }
}

void OnScreenJoystick::Release() {
    pointerId_ = kNone;
    value_ = {0, 0};
    Input::SetVirtualAxis(horizontalAxis, 0);
    Input::SetVirtualAxis(verticalAxis, 0);
    if (RectTransform* h = handle.get()) h->anchoredPosition = {0, 0};
}

}  // namespace platform
