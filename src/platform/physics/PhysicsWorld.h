#pragma once
// The physics world service: one Bullet dynamics world per engine, created on first use. It is stepped
// once per engine fixed step (after FixedUpdate); the trigger and contact messages the step produced
// are delivered right after it, never from inside Bullet, so a handler may disable or destroy objects.
// Game code queries and sets the world through Physics (Physics.h); this is the engine's handle on it.
//
// Message rules: a trigger reports against any other collider (static, kinematic or dynamic, trigger or
// solid); two solid colliders report when at least one belongs to a dynamic body. OnTriggerEnter comes
// in the step an overlap begins, OnTriggerStay in every later step while it lasts, OnTriggerExit in the
// step it ends. Within a step all Exits go first, then Enters, then Stays, each in creation order of the
// pair. Each message goes to the enabled Behaviours of both colliders' objects (and of a collider's body
// object when the collider sits on a child of its body) whose class overrides it.
#include <memory>

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"

namespace platform {

namespace detail {
class BulletWorld;
}

class PhysicsWorld : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Physics; }
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(float fixedDeltaTime) override;

    Vector3 gravity() const;

    // What the world holds, for tests and benchmarks.
    struct Stats {
        int colliders = 0;
        int bodies = 0;
        int broadphasePairs = 0;  // Bullet's (solid) pairs
        int touchingPairs = 0;    // overlapping trigger pairs and touching solid pairs after the last step
        int steps = 0;
    };
    Stats stats() const;

  private:
    friend class detail::BulletWorld;
    std::unique_ptr<detail::BulletWorld> world_;
};

}  // namespace platform
