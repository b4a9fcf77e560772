/*
 * Ties a collider's lifetime and settings to the Bullet world. Enabling registers it; disabling,
 * destroying or destructing it removes it. A non-null proxy_ marks a registered collider: setters
 * then pass changes on to the world, and queries read the shape stored there. Without a proxy,
 * setters only store the value, and bounds and ClosestPoint place a temporary shape from the
 * current Transform.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ShapeGeometry.h"

namespace platform {

Collider::~Collider() {
    // Existing() can yield null, so teardown does not depend on a world still being there.
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    detail::BulletWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* world = detail::BulletWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (auto* world = detail::BulletWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->TriggerChanged(*this);
}

void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

detail::ShapeDesc Collider::ShapeAtCenter(detail::ShapeType type) const {
    detail::ShapeDesc d;
    d.type = type;
    d.center = center();
    return d;
}

void Collider::ShapeChanged() {
    if (proxy_)
        if (auto* world = detail::BulletWorld::Existing()) world->RebuildCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A collider that is not registered reports no body, even when a Rigidbody sits above it.
    return proxy_ && proxy_->body ? proxy_->body->rb : nullptr;
}

int Collider::layer() const {
    return gameObject().layer;
}

Bounds Collider::bounds() const {
    // The registered box is the stored placement, so it can lag behind a Transform that has just
    // moved.
    if (proxy_) return Bounds::FromMinMax(proxy_->world.aabbMin, proxy_->world.aabbMax);
    const Transform& t = transform();
    const auto shape = detail::PlaceShape(Describe(), t.position(), t.rotation(), t.lossyScale());
    return Bounds::FromMinMax(shape.aabbMin, shape.aabbMax);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (proxy_) return detail::ClosestPoint(proxy_->world, position);
    const Transform& t = transform();
    return detail::ClosestPoint(detail::PlaceShape(Describe(), t.position(), t.rotation(), t.lossyScale()),
                                position);
}

}  // namespace platform
