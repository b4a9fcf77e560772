#pragma once
// The Bullet side of the physics world. Sections: registration of colliders and bodies; syncing
// Transforms into Bullet and poses back out; the step and its pair collection; scene queries.
//
// Layout in Bullet: a static collider is a btCollisionObject of its own; a body is one btRigidBody whose
// compound shape holds its solid colliders; every trigger is an object of its own that follows its body.
// Bullet's narrowphase only runs for solid pairs (contact response and collision messages); trigger
// overlaps come from the broadphase pairs plus the exact shape tests of ShapeGeometry.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsEnums.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PhysicsProxies.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

class BulletWorld {
  public:
    // The current engine's world, or null when there is no engine or it has no physics yet: what a component
    // leaving the world asks, since it may go after the engine or before physics was ever used.
    static BulletWorld* Existing();

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // ---- registration (from the components' OnEnable/OnDisable and setters)
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);  // shape settings changed
    void TriggerChanged(Collider& collider);   // ends its overlaps like a disable and re-enable
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyModeChanged(Rigidbody& body);      // kinematic switch
    void BodySettingsChanged(Rigidbody& body);  // mass, drag, gravity, constraints
    void TeleportBody(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    btRigidBody* BulletBody(const Rigidbody& body) const;

    // ---- stepping
    void Step(float dt);
    void SyncTransforms();

    // ---- settings
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;

    // ---- queries (hit may be null)
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 LayerMask mask, bool hitTriggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask mask, bool hitTriggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                         bool hitTriggers);

    // ---- for the Bullet callbacks and stats
    bool BroadphasePairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ShapePairAllowed(const btCollisionShape* a, const btCollisionShape* b) const;
    bool IsTriggerObject(const btCollisionObject* o) const;
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int broadphasePairCount() const;
    int touchingPairCount() const { return tracker_.touchingCount(); }
    int stepCount() const { return steps_; }

  private:
    BodyProxy* ResolveBody(const Collider& collider) const;
    void Place(ColliderProxy& p);
    void Attach(ColliderProxy& p, BodyProxy* body);
    void Detach(ColliderProxy& p);
    void Unregister(ColliderProxy& p);
    void RebuildCompound(BodyProxy& body);
    void ApplyBodySettings(BodyProxy& body);
    void RefreshBodyMembers(BodyProxy& body);
    void SyncBody(BodyProxy& body);
    void SyncStatic(ColliderProxy& p);
    void WriteBack();
    void CollectPairs();
    void AddObject(btCollisionObject& object, bool participates);
    template <class Fn>
    void ForEachCollider(const btCollisionObject* object, Fn&& fn) const;
    bool Accepts(const ColliderProxy& p, LayerMask mask, bool hitTriggers) const;
    bool PairEligible(const ColliderProxy& a, const ColliderProxy& b) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    ContactTracker tracker_;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerCollides_{};
    int steps_ = 0;
    std::uint32_t epoch_ = 1;  // pair tests: a proxy unchanged since the last one keeps its results
    std::vector<ColliderProxy*> scratch_;
    std::vector<const btCollisionObject*> movedStatics_;  // solids moved by script this sync
};

}  // namespace platform::detail
