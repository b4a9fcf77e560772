#pragma once
// A sphere collider; its radius scales with the largest axis of the transform's scale.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float value);

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
