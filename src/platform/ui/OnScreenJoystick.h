#pragma once
// An on-screen stick: a press inside it and every drag of that pointer set two virtual axes ("Horizontal"
// and "Vertical" by default) to the offset from the stick's centre over its radius, clamped to the unit
// circle; a dead zone reads as 0. Releasing (or losing the pointer) sets both back to 0. The optional
// handle follows the thumb.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class RectTransform;

class OnScreenJoystick : public PointerHandler {
  public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float deadZone = 0.1f;
    Ref<RectTransform> handle;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerCancel() override;
    void OnDisable() override;

    Vector2 value() const { return value_; }

  private:
    void Follow(Vector2 screenPoint);
    void Release();
    Vector2 value_{0, 0};
    int pointerId_ = kNone;
    static constexpr int kNone = -1000;
};

}  // namespace platform
