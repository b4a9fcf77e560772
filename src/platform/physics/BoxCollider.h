#pragma once
// A box collider: size in the object's own space, scaled with the transform.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& value);

  protected:
    detail::ShapeDesc Describe() const override;

  private:
    Vector3 size_{1};
};

}  // namespace platform
