#pragma once
// The Bullet side of the physics world. Sections: registration of colliders and bodies; syncing
// Transforms into Bullet and poses back out; the step and its pair collection; scene queries.
//
// Layout in Bullet: a static collider is a btCollisionObject of its own; a body is one btRigidBody whose
// compound shape holds its solid colliders; every trigger is an object of its own that follows its body.
// Bullet pairs and narrowphases only solid pairs (contact response and collision messages). Trigger
// overlaps are the engine's own: after each step, every collider placed or moved since the last step asks
// the broadphase tree what its box touches and tests those shapes exactly (ShapeGeometry); pairs of
// colliders that did not move keep their state without any work.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
class Transform;
}  // namespace platform

namespace platform::detail {

class BulletWorld {
  public:
    // The current engine's world, made on first use (the engine's PhysicsWorld service holds it).
    static BulletWorld& Current();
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
    void SyncTransforms() { Sync(false); }

    // ---- settings
    bool queriesHitTriggers = true;   // what QueryTriggerInteraction::UseGlobal means
    bool autoSyncTransforms = false;  // every query first brings moved Transforms in
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;

    // ---- queries, as Physics declares them for game code (hit may be null)
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);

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
    template <class Proxy>
    static void SwapRemove(std::vector<std::unique_ptr<Proxy>>& list, Proxy& p);
    void RebuildCompound(BodyProxy& body);
    void ApplyBodySettings(BodyProxy& body);
    void RefreshBodyMembers(BodyProxy& body);
    void Sync(bool inStep);
    void SyncBody(BodyProxy& body, bool inStep);
    void SyncStatic(ColliderProxy& p);
    void WriteBack();
    void MarkMoved(ColliderProxy& p);
    void WatchStatic(ColliderProxy& p);
    void UnwatchStatic(ColliderProxy& p);
    void CollectTriggerPairs();
    void CollectSolidPairs();
    void AddObject(btCollisionObject& object, bool participates);
    template <class Fn>
    void ForEachCollider(const btCollisionObject* object, Fn&& fn) const;
    bool Accepts(const ColliderProxy& p, LayerMask mask, bool hitTriggers) const;
    // Resolves UseGlobal, and brings moved Transforms in first when autoSyncTransforms is on.
    bool BeginQuery(QueryTriggerInteraction triggers);
    bool PairEligible(const ColliderProxy& a, const ColliderProxy& b) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;    // each at its proxy's slot
    std::vector<std::unique_ptr<BodyProxy>> bodies_;           // each at its proxy's slot
    std::unordered_map<const Transform*, BodyProxy*> bodyAt_;  // the body in the world on each object
    ContactTracker tracker_;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerCollides_{};
    int steps_ = 0;
    std::uint32_t epoch_ = 1;  // trigger passes: a proxy unchanged since the last one keeps its pairs
    std::vector<ColliderProxy*> moved_;  // placed or moved since the last trigger pass
    std::unordered_map<const Transform*, std::vector<ColliderProxy*>> staticsAt_;  // watched, by Transform
    std::vector<ColliderProxy*> scratch_;
    std::vector<ColliderProxy*> candidates_;
    std::vector<const btCollisionObject*> movedStatics_;  // solids moved by script this sync
};

}  // namespace platform::detail
