#pragma once
// A capsule collider: height end to end along direction (0 = X, 1 = Y, 2 = Z), radius across it. The
// height scales with that axis of the transform's scale, the radius with the larger of the other two.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  public:
    static constexpr int kXAxis = 0, kYAxis = 1, kZAxis = 2;

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kYAxis;
};

}  // namespace platform
