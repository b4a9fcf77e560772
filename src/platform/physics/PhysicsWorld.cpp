/*
 * Owns the Bullet world and forwards the engine's fixed step to it; stats() copies its counters
 * into a snapshot.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletWorld.h"

namespace platform {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<detail::BulletWorld>()) {}

// Defined here, where BulletWorld is a complete type, because the unique_ptr must be able to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
    world_->Step(fixedDeltaTime);
}

Vector3 PhysicsWorld::gravity() const {
    return world_->gravity();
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
