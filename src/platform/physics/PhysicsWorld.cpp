#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletWorld.h"

namespace platform {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<detail::BulletWorld>()) {
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
    world_->Step(fixedDeltaTime);
}

Vector3 PhysicsWorld::gravity() const {
    return world_->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& value) {
    world_->SetGravity(value);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    world_->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !world_->LayersCollide(layer1, layer2);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (autoSyncTransforms) world_->SyncTransforms();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    return world_->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
    if (autoSyncTransforms) world_->SyncTransforms();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    return world_->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (autoSyncTransforms) world_->SyncTransforms();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    return world_->OverlapSphere(center, radius, layerMask, hitTriggers);
}

void PhysicsWorld::SyncTransforms() {
    world_->SyncTransforms();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    s.colliders = world_->colliderCount();
    s.bodies = world_->bodyCount();
    s.broadphasePairs = world_->broadphasePairCount();
    s.touchingPairs = world_->touchingPairCount();
    s.steps = world_->stepCount();
    return s;
}

}  // namespace platform
