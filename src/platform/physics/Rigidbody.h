#pragma once
// Rigidbody: puts its object (and the colliders on it and its children) under physics. A dynamic body
// is moved by the simulation, which writes its pose back to the Transform after every step; a
// kinematic body follows its Transform, or MovePosition/MoveRotation for one step, and pushes dynamic
// bodies out of its way. Settings take effect at once; velocities are in units per second, angular
// velocity in radians per second, all in world space.
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsEnums.h"

namespace platform {

namespace detail {
struct BodyProxy;
class BulletWorld;
}  // namespace detail

class Rigidbody : public Behaviour {
  public:
    ~Rigidbody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);  // ignored on a kinematic body
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    float mass() const { return mass_; }
    void SetMass(float value);  // at least 1e-7
    // Linear drag: velocity decays as exp(-drag * t); angular drag likewise for the spin.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool value);

    // The body's pose. Setting it teleports the body and its Transform at once.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    // Moves the body to this pose during the next physics step: a kinematic body sweeps there (pushing
    // dynamic bodies), a dynamic one is placed there and keeps its velocity.
    void MovePosition(const Vector3& target);
    void MoveRotation(const Quaternion& target);

    // Force and Acceleration act over the next step; Impulse and VelocityChange at once. No effect on a
    // kinematic body or a body that is not in the world (inactive object, disabled component).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class detail::BulletWorld;
    void SettingsChanged();

    detail::BodyProxy* proxy_ = nullptr;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0};  // kept while the body is out of the world
    Vector3 angularVelocity_{0};
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace platform
