#pragma once
// The physics world service: one Bullet dynamics world per engine, created on first use. It is stepped
// once per engine fixed step (after FixedUpdate); the trigger and contact messages the step produced
// are delivered right after it, never from inside Bullet, so a handler may disable or destroy objects.
//
// Message rules: a trigger reports against any other collider (static, kinematic or dynamic, trigger or
// solid); two solid colliders report when at least one belongs to a dynamic body. OnTriggerEnter comes
// in the step an overlap begins, OnTriggerStay in every later step while it lasts, OnTriggerExit in the
// step it ends. Within a step all Exits go first, then Enters, then Stays, each in creation order of the
// pair. Each message goes to the enabled Behaviours of both colliders' objects (and of a collider's body
// object when the collider sits on a child of its body).
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsEnums.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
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
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers = true;  // as game programmers expect: queries see trigger volumes
    bool autoSyncTransforms = false;

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 LayerMask layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                         QueryTriggerInteraction triggers);
    void SyncTransforms();

    // What the world holds, for tests and benchmarks.
    struct Stats {
        int colliders = 0;
        int bodies = 0;
        int broadphasePairs = 0;
        int touchingPairs = 0;  // overlapping trigger pairs and touching solid pairs after the last step
        int steps = 0;
    };
    Stats stats() const;

    detail::BulletWorld& bullet() { return *world_; }
    // The engine's world if it has one (there is one engine at a time), without a service lookup.
    static PhysicsWorld* Existing() { return current_; }

  private:
    std::unique_ptr<detail::BulletWorld> world_;
    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace platform
