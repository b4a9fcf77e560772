/*
 * Connects a Rigidbody's settings, pose and motion to its Bullet body. Enabling adds the body to
 * the world; disabling, destroying or destructing it takes the body out. While proxy_ is set,
 * reads come from Bullet and setters pass changes on; otherwise reads fall back to stored fields
 * or the Transform. Forces and sleep calls need a registered, non-kinematic body and are otherwise
 * ignored.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform {

namespace {
btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    detail::BulletWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = detail::BulletWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (auto* world = detail::BulletWorld::Existing()) world->RemoveBody(*this);
}

// Common tail of the mass, drag, gravity and constraint setters. An unregistered body just keeps
// the stored values.
void Rigidbody::SettingsChanged() {
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->BodySettingsChanged(*this);
}

// ---- motion --------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // A registered body reports Bullet's live velocity, kinematic or not; the zero for kinematic
    // bodies below applies only when there is no Bullet body to ask.
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing())
            return ToVec(world->BulletBody(*this)->getLinearVelocity());
    return isKinematic_ ? Vector3(0) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (isKinematic_) return;
    // Stored even without a Bullet body, so velocity() can return it before the body is
    // registered.
    velocity_ = value;
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) {
            btRigidBody* body = world->BulletBody(*this);
            // setLinearVelocity does not apply the linear factor itself, so it is multiplied in
            // here. With a factor of (1, 0, 1), a value of (3, 2, 1) becomes (3, 0, 1).
            body->setLinearVelocity(Bt(value) * body->getLinearFactor());
            // A sleeping body is not moved by the simulation, so it must be woken for the new
            // velocity to show.
            body->activate(true);
        }
}

Vector3 Rigidbody::angularVelocity() const {
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing())
            return ToVec(world->BulletBody(*this)->getAngularVelocity());
    return isKinematic_ ? Vector3(0) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (isKinematic_) return;
    angularVelocity_ = value;
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) {
            btRigidBody* body = world->BulletBody(*this);
            body->setAngularVelocity(Bt(value) * body->getAngularFactor());
            body->activate(true);
        }
}

// ---- settings ------------------------------------------------------------------------------------

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same mode again must not trigger a mode change in the world.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->BodyModeChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    SettingsChanged();
}

void Rigidbody::SetMass(float value) {
    // Bullet treats zero mass as static, so zero and negative values are raised to a tiny positive
    // mass.
    mass_ = std::max(value, 1e-7f);
    SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
    drag_ = std::max(value, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Turning this off clears all three rotation bits, including one set on its own: position Y
    // with rotation X is 4 | 16 = 20, and only 4 remains. Position bits are untouched either way.
    SetConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

// ---- pose ----------------------------------------------------------------------------------------

Vector3 Rigidbody::position() const {
    // Bullet's pose is preferred over the Transform while registered, so the two can differ if the
    // Transform was moved directly.
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing())
            return ToVec(world->BulletBody(*this)->getWorldTransform().getOrigin());
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) {
            const btQuaternion q = world->BulletBody(*this)->getWorldTransform().getRotation();
            return Quaternion::FromXYZW(q.x(), q.y(), q.z(), q.w());
        }
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& value) {
    // TeleportBody takes a whole pose, so the rotation that should stay is read from the body
    // first.
    const Quaternion r = rotation();
    transform().SetPosition(value);
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->TeleportBody(*this, value, r);
}

void Rigidbody::SetRotation(const Quaternion& value) {
    const Vector3 p = position();
    transform().SetRotation(value);
    // Bullet gets a unit quaternion, while the Transform above is handed the value as given.
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->TeleportBody(*this, p, value.normalized());
}

void Rigidbody::MovePosition(const Vector3& target) {
    // Only records the target: neither the Transform nor the Bullet pose changes in this call, and
    // a later call replaces the earlier target.
    movePosition_ = target;
}
void Rigidbody::MoveRotation(const Quaternion& target) {
    moveRotation_ = target;
}

// ---- forces --------------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Forces are not queued: a call made before the body is registered is lost, unlike a velocity,
    // which is stored.
    if (isKinematic_ || !proxy_) return;
    auto* world = detail::BulletWorld::Existing();
    if (!world) return;
    btRigidBody& body = *world->BulletBody(*this);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: an acceleration of 5
            // on mass 2 is applied as a force of 10.
            body.applyCentralForce(Bt(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            // Changes the velocity directly, without mass. The factor is applied only to the added
            // part, because the force and impulse calls apply it themselves but setLinearVelocity
            // does not.
            body.setLinearVelocity(body.getLinearVelocity() + Bt(force) * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_ || !proxy_) return;
    auto* world = detail::BulletWorld::Existing();
    if (!world) return;
    btRigidBody& body = *world->BulletBody(*this);
    // Bullet expects the point relative to the centre of mass, in world axes. A force through the
    // centre gives a zero arm and so no spin.
    const btVector3 arm = Bt(worldPoint) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(Bt(force), arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(Bt(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(Bt(force), arm);
            break;
        case ForceMode::VelocityChange:
            // An impulse of mass times the change moves the centre by that change: 3 on mass 2 is
            // an impulse of 6. The spin it adds still depends on the inertia.
            body.applyImpulse(Bt(force * mass_), arm);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_ || !proxy_) return;
    auto* world = detail::BulletWorld::Existing();
    if (!world) return;
    btRigidBody& body = *world->BulletBody(*this);
    const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
    // An inverse inertia tensor with a zero axis has determinant 0 and cannot be inverted back to
    // the inertia.
    const bool invertible = std::fabs(invInertia.determinant()) > 1e-12f;
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(Bt(torque));
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration, so Bullet's own multiplication by the
            // inverse inertia gives back the requested value. Without a usable inverse no torque
            // is added.
            if (invertible) body.applyTorque(invInertia.inverse() * Bt(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(Bt(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + Bt(torque) * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

// ---- sleep ---------------------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (isKinematic_ || !proxy_) return;
    if (auto* world = detail::BulletWorld::Existing()) {
        btRigidBody& body = *world->BulletBody(*this);
        // Velocities are cleared first so the body does not resume its old motion when it wakes.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // The forced variant sets the state even where Bullet's ordinary setter would refuse, as
        // on a body with deactivation disabled.
        body.forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (isKinematic_ || !proxy_) return;
    if (auto* world = detail::BulletWorld::Existing()) world->BulletBody(*this)->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Kinematic and unregistered bodies count as awake, so false does not prove that the body is
    // being simulated.
    if (isKinematic_ || !proxy_) return false;
    auto* world = detail::BulletWorld::Existing();
    return world && !world->BulletBody(*this)->isActive();
}

}  // namespace platform
