#pragma once
// Collider: the base of the shapes a GameObject takes part in physics with. A collider on an object
// with no Rigidbody above it is static (it still follows its Transform when moved); one on or under an
// enabled Rigidbody moves with that body, several colliders of one body form a compound. A trigger
// (isTrigger) is solid to nothing and reports OnTriggerEnter/Stay/Exit instead.
//
// Disabling a collider, deactivating its object or destroying it ends its overlaps and contacts without
// OnTriggerExit/OnCollisionExit; enabling it again reports fresh Enters.
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

class Rigidbody;
namespace detail {
enum class ShapeType;
struct ShapeDesc;
struct ColliderProxy;
class BulletWorld;
}  // namespace detail

class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Offset of the shape in the object's own space (scaled with it).
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);

    // The enabled body this collider moves with (on its object or an ancestor), or null when static.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box of the shape as physics last placed it.
    Bounds bounds() const;
    int layer() const;
    // The point of the collider nearest position (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider() = default;
    virtual detail::ShapeDesc Describe() const = 0;
    // A shape of this type placed at center(), for Describe to add its sizes to.
    detail::ShapeDesc ShapeAtCenter(detail::ShapeType type) const;
    // Call after a shape setting changed, so a registered collider is rebuilt.
    void ShapeChanged();

  private:
    friend class detail::BulletWorld;
    detail::ColliderProxy* proxy_ = nullptr;
    bool isTrigger_ = false;
    Vector3 center_{0};
};

}  // namespace platform
