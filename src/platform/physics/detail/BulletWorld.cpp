// BulletWorld, in this order:
//   helpers      conversions, Bullet shapes, the pair filter and near callback, query callbacks
//   construction the world and its Bullet objects; the live world without a service lookup
//   filters      which object pairs Bullet may pair (solids only), layer rules
//   registration colliders and bodies entering and leaving, compounds, body settings
//   syncing      moved Transforms into Bullet (bodies, the static watch list), poses back out
//   the step     Sync, stepSimulation, write-back, solid pairs from the manifolds, the trigger pass
//   queries      rays and overlaps over the broadphase tree with exact shape tests
#include "platform/physics/detail/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform::detail {

namespace {

constexpr float kFriction = 0.6f;
constexpr float kContactOffset = 0.01f;  // solid shapes this close count as touching
// Caps a ray's reach, so that an infinite maxDistance still gives a finite end point when the
// queries compute origin + dir * reach.
constexpr float kMaxRayLength = 1e6f;
// Tolerance per component for positions and scales, and for how far the dot product of two unit
// quaternions may be from 1 in size.
constexpr float kPoseEpsilon = 1e-5f;

BulletWorld* activeWorld = nullptr;  // for Bullet's global compound-child filters

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform Bt(const Vector3& p, const Quaternion& q) {
    return btTransform(Bt(q), Bt(p));
}
Vector3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion::FromXYZW(q.x(), q.y(), q.z(), q.w());
}

// Ends the process, so code after a check may rely on it: IgnoreLayerCollision shifts by the layer
// number only once the range is known to hold.
[[noreturn]] void Misuse(const char* sentence) {
    std::fprintf(stderr, "engine misuse: %s\n", sentence);
    std::abort();
}

// The sizes in w already include the Transform's scale, so the Bullet shape gets no scaling of its
// own. A changed scale therefore needs a new shape, which SyncBody and SyncStatic get by detaching
// and attaching again.
std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& w) {
    switch (w.type) {
        case ShapeType::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(w.halfExtents));
            const float smallest = std::min(w.halfExtents.x, std::min(w.halfExtents.y, w.halfExtents.z));
            // Keeps the collision margin inside thin boxes: half extents (1, 1, 0.02) give 0.01,
            // while a cube with 0.5 would give 0.25 and is capped at 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(w.radius);
        case ShapeType::Capsule:
            // A capsule with almost no straight part is a sphere. Otherwise Bullet wants the
            // distance between the cap centres, so a halfSegment of 0.5 is passed as 1. Axis 0 is
            // X, 2 is Z, and other values mean Y.
            if (w.halfSegment < 1e-6f) return std::make_unique<btSphereShape>(w.radius);
            if (w.axis == 0) return std::make_unique<btCapsuleShapeX>(w.radius, 2 * w.halfSegment);
            if (w.axis == 2) return std::make_unique<btCapsuleShapeZ>(w.radius, 2 * w.halfSegment);
            return std::make_unique<btCapsuleShape>(w.radius, 2 * w.halfSegment);
    }
    return std::make_unique<btSphereShape>(w.radius);
}

// q and -q are the same rotation, so the size of the dot product is compared: a dot of -1 counts
// as equal.
bool SamePose(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    return glm::all(glm::lessThan(glm::abs(p0 - p1), Vector3(kPoseEpsilon))) &&
           std::fabs(std::fabs(glm::dot(q0.glm(), q1.glm())) - 1.0f) < kPoseEpsilon;
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(kPoseEpsilon)));
}

// The user index says which proxy type the user pointer holds. Attach and AddBody set both
// together; the cast is valid only after this check.
const ColliderProxy* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject ? static_cast<const ColliderProxy*>(o->getUserPointer())
                                                : nullptr;
}
const BodyProxy* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject ? static_cast<const BodyProxy*>(o->getUserPointer()) : nullptr;
}

class FilterCallback : public btOverlapFilterCallback {
  public:
    explicit FilterCallback(const BulletWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Bullet leaves this test to the callback once one is installed. An object added with
        // group 0 and mask 0, such as a body without solids, stops here and pairs with nothing.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return world_.BroadphasePairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                            static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const BulletWorld& world_;
};

// Bullet calls this through a plain global function pointer that carries no user data, so the
// world is reached through activeWorld.
bool ChildShapesAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    return !activeWorld || activeWorld->ShapePairAllowed(a, b);
}

// Trigger pairs never reach Bullet's narrowphase: they have no contact response and are tested exactly.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (activeWorld && (activeWorld->IsTriggerObject(o0) || activeWorld->IsTriggerObject(o1))) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Walks the broadphase tree along a ray and hands visit each object whose box the ray may cross.
// Visit also gets the query itself, so that it can shorten m_lambda_max. The direction must have
// unit length, or m_lambda_max would not be a distance.
template <class Fn>
struct RayQuery : btBroadphaseRayCallback {
    Fn visit;
    RayQuery(const Vector3& d, float maxDistance, Fn fn) : visit(std::move(fn)) {
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so a huge value stands in for its inverse.
            // The sign tells Bullet which side of a box the ray enters first on this axis.
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<const btCollisionObject*>(proxy->m_clientObject), *this);
        return true;
    }
};

// The same for a box. Overlapping boxes do not prove that the shapes touch, so the callers run an
// exact test on what visit receives.
template <class Fn>
struct AabbQuery : btBroadphaseAabbCallback {
    Fn visit;
    explicit AabbQuery(Fn fn) : visit(std::move(fn)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

// There is one world at a time (one engine), so the live one answers without a service lookup.
BulletWorld& BulletWorld::Current() {
    if (activeWorld) return *activeWorld;
    return *Engine::Current().Service<PhysicsWorld>().world_;
}

// Null when no world is alive, whereas Current then goes to the engine's PhysicsWorld service.
BulletWorld* BulletWorld::Existing() {
    return activeWorld;
}

// ---- construction -----------------------------------------------------------------------------

BulletWorld::BulletWorld() {
    if (activeWorld) Misuse("a second physics world was created while one exists");
    activeWorld = this;
    // Row a, bit b says whether layers a and b collide; with all bits set, every pair of layers
    // collides at the start.
    layerCollides_.fill(0xffffffffu);
    // The Bullet world keeps raw pointers to the dispatcher, broadphase and solver made here, so
    // they must outlive it. The destructor resets world_ before the other members are destroyed.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<FilterCallback>(*this);
    // Installed before any object is added, so no pair can form without passing the filter.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(Bt(gravity_));
    world_->setForceUpdateAllAabbs(false);  // static objects are refreshed by hand when they move
    // These are globals of Bullet, not settings of this world, so the destructor has to clear them
    // again.
    gCompoundChildShapePairCallback = &ChildShapesAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildShapesAllowed;
}

// Colliders and bodies may outlive the world. Their proxy_ becomes null, which makes later calls
// such as RemoveCollider or RemoveBody return at once.
BulletWorld::~BulletWorld() {
    tracker_.Clear();
    for (auto& p : colliders_) {
        // Balances the Watch call made in WatchStatic. The staticsAt_ entries need no care here,
        // since the map goes away with the world.
        if (p->watched) p->watched->Unwatch();
        if (p->object) world_->removeCollisionObject(p->object.get());
        if (p->collider) p->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies_) {
        world_->removeRigidBody(b->body.get());
        if (b->rb) b->rb->proxy_ = nullptr;
    }
    // Bodies go before colliders, because their compounds point at child shapes that the collider
    // proxies own.
    bodies_.clear();
    colliders_.clear();
    world_.reset();
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    activeWorld = nullptr;
}

// ---- filters ------------------------------------------------------------------------------------

bool BulletWorld::IsTriggerObject(const btCollisionObject* o) const {
    const ColliderProxy* p = AsCollider(o);
    return p && p->trigger;
}

// Bullet's pairs are the solid ones: triggers find their overlaps in CollectTriggerPairs.
bool BulletWorld::BroadphasePairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const ColliderProxy* ca = AsCollider(a);
    const ColliderProxy* cb = AsCollider(b);
    if ((ca && ca->trigger) || (cb && cb->trigger)) return false;
    const BodyProxy* ba = AsBody(a);
    const BodyProxy* bb = AsBody(b);
    // Two kinematic bodies do not push each other. Bullet asks this when two boxes start to
    // overlap, not on every step, so BodyModeChanged has to re-add a body for a new mode to count.
    if (ba && bb) return !ba->kinematic || !bb->kinematic;
    if (ba || bb) {
        const BodyProxy* body = ba ? ba : bb;
        return (ca || cb) && !body->kinematic;  // a static solid only meets dynamic bodies
    }
    return false;  // two static solids never report
}

// Layers are checked per child shape because one compound can hold colliders from objects on
// different layers, while the broadphase sees a single object. Attach sets the user pointer; a
// shape without one is let through.
bool BulletWorld::ShapePairAllowed(const btCollisionShape* a, const btCollisionShape* b) const {
    const auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (!pa || !pb) return true;
    return LayersCollide(pa->collider->gameObject().layer, pb->collider->gameObject().layer);
}

// Layers outside 0 to 31 have no row or bit in the table, so they collide with everything. For
// layers 3 and 5 the answer is bit 5 of row 3.
bool BulletWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerCollides_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Misuse("IgnoreLayerCollision: layers are 0 to 31");
    }
    // Writes one direction of the rule. It is called both ways round, so that LayersCollide gives
    // the same answer in either order: ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        auto& bits = layerCollides_[static_cast<std::size_t>(x)];
        bits = ignore ? bits & ~(1u << y) : bits | (1u << y);
    };
    set(a, b);
    set(b, a);
    // Contacts Bullet already holds between those layers must go, or the solver keeps using them.
    auto* cache = broadphase_->getOverlappingPairCache();
    // Cleaning a pair frees its collision algorithm and the contacts that belong to it. The pair
    // itself stays, and contacts that the new rule still allows are built again in the next step.
    auto& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], dispatcher_.get());
    // The trigger pass looks only at colliders marked as moved, so all of them are marked to have
    // their overlaps judged by the new rule.
    for (auto& p : colliders_) MarkMoved(*p);
}

// The last gate for solid and trigger pairs alike: colliders of one body or of one object do not
// report each other. The null check on a.body matters, because two static colliders both have no
// body and must not count as sharing one.
bool BulletWorld::PairEligible(const ColliderProxy& a, const ColliderProxy& b) const {
    if (&a == &b) return false;
    if (a.body && a.body == b.body) return false;
    const GameObject& ga = a.collider->gameObject();
    const GameObject& gb = b.collider->gameObject();
    if (&ga == &gb) return false;
    return LayersCollide(ga.layer, gb.layer);
}

// ---- registration --------------------------------------------------------------------------------

// The nearest body in the world on the collider's object or above it, looked up by Transform.
BodyProxy* BulletWorld::ResolveBody(const Collider& collider) const {
    if (bodyAt_.empty()) return nullptr;
    // Climbs from the collider's own object, so the nearest body wins: with bodies on a root and
    // on its child, a collider below the child belongs to the child's body.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (auto it = bodyAt_.find(t); it != bodyAt_.end()) return it->second;
    return nullptr;
}

// Reads the collider and its Transform into the proxy. The version, layer and scale are stored
// with the shape, so that the sync code can later tell what has changed since.
void BulletWorld::Place(ColliderProxy& p) {
    Collider& c = *p.collider;
    const Transform& t = c.transform();
    p.desc = c.Describe();
    p.scale = t.lossyScale();
    p.world = PlaceShape(p.desc, t.position(), t.rotation(), p.scale);
    p.version = t.version();
    p.layer = c.gameObject().layer;
    MarkMoved(p);
    if (p.body) {
        // Relative to the body's Transform, which moves together with its members' Transforms.
        const Transform& bodyTransform = p.body->rb->transform();
        const Quaternion inv = Quat::Inverse(bodyTransform.rotation());
        // With an unrotated body at (10, 0, 0) and a shape centre at (10, 2, 0) this gives (0, 2,
        // 0). RefreshBodyMembers reverses it to find the world pose after the body has moved.
        p.localPosition = inv * (p.world.center - bodyTransform.position());
        p.localRotation = (inv * p.world.rotation).normalized();
    }
}

void BulletWorld::AddObject(btCollisionObject& object, bool participates) {
    world_->addCollisionObject(&object, participates ? 1 : 0, participates ? -1 : 0);
}

// Puts a collider into the world. A static collider (body is null) or a trigger gets a collision
// object of its own; a solid with a body becomes a child of that body's compound. The proxy must
// be new or detached, otherwise it would end up on a member list twice.
void BulletWorld::Attach(ColliderProxy& p, BodyProxy* body) {
    p.body = body;
    p.childIndex = -1;
    p.handlersEpoch = 0;  // its side may now include a body object
    // Needs p.body, set above, for the local pose, and must run before MakeShape, which builds
    // from the p.world filled in here.
    Place(p);
    // Only colliders without a body are watched; SyncBody checks the members of a body itself.
    if (!body) WatchStatic(p);
    p.shape = MakeShape(p.world);
    p.shape->setUserPointer(&p);
    if (!body || p.trigger) {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setCollisionShape(p.shape.get());
        p.object->setWorldTransform(Bt(p.world.center, p.world.rotation));
        // A trigger on a body moves along with it, so its object is kinematic and not static.
        int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object->setCollisionFlags(flags);
        p.object->setUserPointer(&p);
        p.object->setUserIndex(kColliderObject);
        p.object->setFriction(kFriction);
        // Bullet refreshes the boxes of active objects only, as setForceUpdateAllAabbs is off.
        // This object stays asleep, and whoever moves it calls updateSingleAabb.
        p.object->setActivationState(ISLAND_SLEEPING);
        AddObject(*p.object, true);
    }
    if (body) {
        if (p.trigger) {
            body->triggers.push_back(&p);
        } else {
            // On the list before the rebuild, because the new compound is made from that list.
            body->solids.push_back(&p);
            RebuildCompound(*body);
        }
    }
}

// Undoes Attach but keeps the proxy registered, so it can be attached again. It clears p.body, so
// callers that want the same body back must save it first.
void BulletWorld::Detach(ColliderProxy& p) {
    UnwatchStatic(p);
    if (p.object) {
        world_->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    // A body being let go drops its member lists whole.
    if (BodyProxy* body = p.body; body && !body->removing) {
        if (p.trigger) {
            std::erase(body->triggers, &p);
        } else {
            std::erase(body->solids, &p);
            RebuildCompound(*body);
        }
    }
    p.body = nullptr;
    p.childIndex = -1;
    // Freed last: until RebuildCompound has swapped in a new compound, the body's old one still
    // points at this shape.
    p.shape.reset();
}

// Takes the last entry into the freed slot of each list it is on: no search, however many colliders go.
template <class Proxy>
void BulletWorld::SwapRemove(std::vector<std::unique_ptr<Proxy>>& list, Proxy& p) {
    // Copied first, because the move below destroys p. Removing slot 1 of five entries puts entry
    // 4 into slot 1 and corrects its slot number; if p is the last entry it is simply popped.
    const auto slot = static_cast<std::size_t>(p.slot);
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = static_cast<int>(slot);
    }
    list.pop_back();
}

// Takes a collider out for good. The tracker is told while the proxy still exists; after
// SwapRemove p is gone and must not be touched.
void BulletWorld::Unregister(ColliderProxy& p) {
    tracker_.Forget(&p);
    Detach(p);
    // Set to null and not erased, since erasing would shift the later entries and make their
    // movedSlot wrong.
    if (p.movedSlot >= 0) moved_[static_cast<std::size_t>(p.movedSlot)] = nullptr;  // the pass skips it
    if (p.collider) p.collider->proxy_ = nullptr;
    SwapRemove(colliders_, p);
}

void BulletWorld::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    // Stays valid when owned moves into the list: only the pointer changes hands, the proxy keeps
    // its address.
    ColliderProxy& p = *owned;
    p.collider = &collider;
    p.id = collider.GetInstanceID();
    p.trigger = collider.isTrigger();
    p.slot = static_cast<int>(colliders_.size());
    colliders_.push_back(std::move(owned));
    collider.proxy_ = &p;
    Attach(p, ResolveBody(collider));
}

void BulletWorld::RemoveCollider(Collider& collider) {
    if (collider.proxy_) Unregister(*collider.proxy_);
}

void BulletWorld::RebuildCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) return;
    // Saved because Detach clears it. Attach then reads the collider's description afresh, and the
    // tracker is not told, unlike in TriggerChanged.
    BodyProxy* body = p->body;
    Detach(*p);
    Attach(*p, body);
}

void BulletWorld::TriggerChanged(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) return;
    tracker_.Forget(p);
    BodyProxy* body = p->body;
    Detach(*p);
    // Must change between the two calls: Detach uses the old flag to find the list to leave,
    // Attach uses the new one to pick the list to join.
    p->trigger = collider.isTrigger();
    Attach(*p, body);
}

void BulletWorld::RebuildCompound(BodyProxy& body) {
    btRigidBody& rb = *body.body;
    // Leaving the Bullet world drops the body's pairs and contacts, which refer to the old child
    // shapes. Adding it back below runs the pair filters again.
    if (rb.isInWorld()) world_->removeRigidBody(&rb);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        ColliderProxy* s = body.solids[i];
        // The index in solids is also the child index in the compound. CollectSolidPairs relies on
        // this to turn the index in a contact point back into a collider.
        s->childIndex = static_cast<int>(i);
        compound->addChildShape(Bt(s->localPosition, s->localRotation), s->shape.get());
    }
    rb.setCollisionShape(compound.get());
    // The old compound is freed here, after the body has been pointed at the new one.
    body.compound = std::move(compound);
    // Mass and flags first: adding decides from them whether Bullet integrates the body.
    ApplyBodySettings(body);
    const bool participates = !body.solids.empty();
    // Without solids the body is added with group 0 and mask 0: it still moves under gravity and
    // forces but meets nothing.
    world_->addRigidBody(&rb, participates ? 1 : 0, participates ? -1 : 0);
}

void BulletWorld::ApplyBodySettings(BodyProxy& body) {
    Rigidbody& r = *body.rb;
    btRigidBody& rb = *body.body;
    // The pair filters read this copy and not the Rigidbody, so it has to be current before the
    // body is added to the Bullet world.
    body.kinematic = r.isKinematic_;
    if (body.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or Bullet would stop following the poses it is
        // given.
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to derive an inertia from, and zero inertia would mean
        // that the body cannot turn at all. A mass of 2 therefore gets 0.2 on each axis.
        if (body.solids.empty())
            inertia.setValue(0.1f * r.mass_, 0.1f * r.mass_, 0.1f * r.mass_);
        else
            body.compound->calculateLocalInertia(r.mass_, inertia);
        rb.setMassProps(r.mass_, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, so a body that was
        // kinematic has to be forced back to a state in which it can sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();
    // When a body is added, Bullet gives it the world's gravity unless this flag is set. Setting
    // zero gravity alone would be undone by the next RebuildCompound.
    rb.setFlags(r.useGravity_ ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(r.useGravity_ && !body.kinematic ? Bt(gravity_) : btVector3(0, 0, 0));
    // Bullet multiplies velocity by (1 - damping)^dt, so damping = 1 - exp(-drag) yields exp(-drag
    // * t). A drag of 1 becomes about 0.632, and after half a second about 0.607 of the speed is
    // left. Negative drag counts as 0.
    rb.setDamping(1.0f - std::exp(-std::max(0.0f, r.drag_)),
                  1.0f - std::exp(-std::max(0.0f, r.angularDrag_)));
    const auto c = r.constraints_;
    // A factor of 0 cancels the effect of forces and contact impulses along that world axis; the
    // angular factor below does the same for turning.
    rb.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rb.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    rb.setFriction(kFriction);
    // A body may fall asleep once it has stayed below 0.1 units per second and 0.1 radians per
    // second for Bullet's deactivation time.
    rb.setSleepingThresholds(0.1f, 0.1f);
}

void BulletWorld::AddBody(Rigidbody& r) {
    if (r.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& body = *owned;
    body.rb = &r;
    body.id = r.GetInstanceID();
    body.kinematic = r.isKinematic_;
    body.compound = std::make_unique<btCompoundShape>();
    // There is no motion state: poses go in through SyncBody and come out through WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(r.mass_, nullptr, body.compound.get(), btVector3(0, 0, 0));
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(kBodyObject);
    const btTransform pose = Bt(r.transform().position(), r.transform().rotation());
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    body.version = r.transform().version();
    r.movePosition_.reset();  // a move asked for while out of the world does not carry over
    r.moveRotation_.reset();
    body.slot = static_cast<int>(bodies_.size());
    bodies_.push_back(std::move(owned));
    bodyAt_.try_emplace(&r.transform(), &body);  // a second body on one object: the first one rules
    r.proxy_ = &body;
    // Also the call that first adds the body to the Bullet world, even when it has no colliders
    // yet.
    RebuildCompound(body);
    if (!body.kinematic) {
        // Picks up the velocity that RemoveBody stored or that was set meanwhile, so a body that
        // is disabled and enabled again carries on at its old speed.
        body.body->setLinearVelocity(Bt(r.velocity_));
        body.body->setAngularVelocity(Bt(r.angularVelocity_));
    }
    // Colliders already in the world that now belong to this body move into it.
    for (Collider* c : r.gameObject().GetComponentsInChildren<Collider>(false)) {
        // Skips colliders that are not in the world, those already attached to this body, and
        // those with a nearer body, such as a child object with its own Rigidbody.
        if (!c->proxy_ || c->proxy_->body == &body || ResolveBody(*c) != &body) continue;
        ColliderProxy& p = *c->proxy_;
        Detach(p);
        Attach(p, &body);
    }
}

void BulletWorld::RemoveBody(Rigidbody& r) {
    BodyProxy* body = r.proxy_;
    if (!body) return;
    // Kept on the component, because the Bullet body is destroyed at the end of this function.
    r.velocity_ = ToVec(body->body->getLinearVelocity());
    r.angularVelocity_ = ToVec(body->body->getAngularVelocity());
    r.proxy_ = nullptr;
    // Out of the lookup first: its colliders that stay find the body above it, if any.
    if (auto it = bodyAt_.find(&r.transform()); it != bodyAt_.end() && it->second == body) {
        bodyAt_.erase(it);
        for (auto& other : bodies_)
            if (other.get() != body && &other->rb->transform() == &r.transform()) {
                // If the object has another body, that one now takes over the lookup, so the
                // colliders below can find it.
                bodyAt_.emplace(&r.transform(), other.get());
                break;
            }
    }
    world_->removeRigidBody(body->body.get());
    // Tells Detach to leave the member lists alone and not to rebuild the compound, which would
    // add this body back to the Bullet world.
    body->removing = true;
    std::vector<ColliderProxy*> members = body->solids;
    members.insert(members.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderProxy* p : members) {
        Collider& c = *p->collider;
        Detach(*p);
        // A collider that is itself going away (its object deactivated or destroyed) leaves with the body.
        const bool staying =
            c.isActiveAndEnabled() && !c.IsDestroying() && c.gameObject().activeInHierarchy();
        // May attach to a body higher up, or make the collider static when ResolveBody finds none.
        if (staying)
            Attach(*p, ResolveBody(c));
        else
            Unregister(*p);
    }
    SwapRemove(bodies_, *body);
}

void BulletWorld::BodyModeChanged(Rigidbody& r) {
    if (BodyProxy* body = r.proxy_) {
        // Carried over the rebuild: a body that turns dynamic goes on with the velocity it had,
        // while one that turns kinematic has both velocities set to zero.
        const btVector3 v = body->body->getLinearVelocity();
        RebuildCompound(*body);  // re-adding re-runs the pair filters for the new mode
        if (!body->kinematic) {
            body->body->setLinearVelocity(v);
            body->body->activate(true);
        } else {
            body->body->setLinearVelocity(btVector3(0, 0, 0));
            body->body->setAngularVelocity(btVector3(0, 0, 0));
            // Bullet derives a kinematic body's velocity from the difference between these two
            // poses. Making them equal keeps an old difference from being read as motion.
            body->body->setInterpolationWorldTransform(body->body->getWorldTransform());
        }
    }
}

// Does not re-add the body, so the pair filters are not run again; a change of the kinematic flag
// needs BodyModeChanged. Waking the body matters because a sleeping one would not respond to the
// new settings.
void BulletWorld::BodySettingsChanged(Rigidbody& r) {
    if (BodyProxy* body = r.proxy_) {
        ApplyBodySettings(*body);
        body->body->activate(true);
    }
}

// Null while the body is out of the world.
btRigidBody* BulletWorld::BulletBody(const Rigidbody& r) const {
    return r.proxy_ ? r.proxy_->body.get() : nullptr;
}

void BulletWorld::TeleportBody(Rigidbody& r, const Vector3& position, const Quaternion& rotation) {
    BodyProxy* body = r.proxy_;
    if (!body) return;
    const btTransform pose = Bt(position, rotation);
    body->body->setWorldTransform(pose);
    // Both poses are set, so the jump is not taken for a sweep and gives a kinematic body no
    // velocity.
    body->body->setInterpolationWorldTransform(pose);
    if (!body->kinematic) body->body->activate(true);
    world_->updateSingleAabb(body->body.get());
    RefreshBodyMembers(*body);
    // Marks the Transform's present state as known. A change made to it after this point counts as
    // a new move in the next SyncBody.
    body->version = r.transform().version();
}

void BulletWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(Bt(g));
    // Each Bullet body keeps its own gravity, and Bullet's setGravity passes over sleeping ones.
    // Every body is updated here and woken, so that resting ones react too.
    for (auto& body : bodies_) {
        ApplyBodySettings(*body);
        body->body->activate(true);
    }
}

// ---- syncing ------------------------------------------------------------------------------------

// Members of a body take their world pose from the body's Bullet pose.
void BulletWorld::RefreshBodyMembers(BodyProxy& body) {
    const btTransform& pose = body.body->getWorldTransform();
    const Vector3 bodyPos = ToVec(pose.getOrigin());
    const Quaternion bodyRot = ToQuat(pose.getRotation());
    auto place = [&](ColliderProxy& p) {
        p.world.SetPose(bodyPos + bodyRot * p.localPosition, (bodyRot * p.localRotation).normalized());
        // Records that this Transform version is accounted for, so that SyncBody does not examine
        // a member that only moved along with its body.
        p.version = p.collider->transform().version();
        MarkMoved(p);
    };
    for (ColliderProxy* s : body.solids) place(*s);
    // Solids move as children of the compound, but each trigger has its own Bullet object, which
    // must be moved and have its box refreshed.
    for (ColliderProxy* t : body.triggers) {
        place(*t);
        t->object->setWorldTransform(Bt(t->world.center, t->world.rotation));
        world_->updateSingleAabb(t->object.get());
    }
}

// The body's Transform (or MovePosition) gives Bullet its pose once; in a step Bullet updates the
// broadphase box itself, outside one (queries after SyncTransforms) it is updated here.
void BulletWorld::SyncBody(BodyProxy& body, bool inStep) {
    Rigidbody& r = *body.rb;
    const Transform& t = r.transform();
    btRigidBody& rb = *body.body;
    bool moved = false;
    // WriteBack stores the version after its own writes, so a difference here means that something
    // else moved the Transform.
    if (const std::uint64_t v = t.version(); v != body.version) {
        const btTransform pose = Bt(t.position(), t.rotation());
        rb.setWorldTransform(pose);  // a kinematic body sweeps there; Bullet derives its velocity
        if (!body.kinematic) {
            // A dynamic body is placed and not swept, so the interpolation pose jumps along. It is
            // also woken, since it may no longer rest on anything.
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        body.version = v;
        moved = true;
    }
    if (r.movePosition_ || r.moveRotation_) {
        // Starts from the current pose, so MovePosition alone keeps the rotation and MoveRotation
        // alone keeps the position.
        btTransform pose = rb.getWorldTransform();
        if (r.movePosition_) pose.setOrigin(Bt(*r.movePosition_));
        if (r.moveRotation_) pose.setRotation(Bt(r.moveRotation_->normalized()));
        r.movePosition_.reset();
        r.moveRotation_.reset();
        rb.setWorldTransform(pose);
        if (!body.kinematic) {
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        // The Transform does not have this pose yet. The flag makes WriteBack copy it out even for
        // a kinematic or sleeping body, which it would otherwise skip.
        body.movedByScript = true;
        moved = true;
    }
    // Members moved relative to the body (animated children), re-parented away, or re-scaled.
    scratch_.assign(body.solids.begin(), body.solids.end());
    scratch_.insert(scratch_.end(), body.triggers.begin(), body.triggers.end());
    bool rebuild = false;
    for (ColliderProxy* p : scratch_) {
        const Transform& ct = p->collider->transform();
        const int layer = p->collider->gameObject().layer;
        if (ct.version() == p->version && layer == p->layer) continue;
        if (BodyProxy* owner = ResolveBody(*p->collider); owner != &body) {
            Detach(*p);
            Attach(*p, owner);
            moved = true;
            continue;
        }
        // Contacts made under the old layer are dropped. A trigger has its own broadphase handle;
        // a solid shares the body's, so the whole body's contacts are rebuilt.
        if (layer != p->layer) {
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(
                p->object ? p->object->getBroadphaseHandle() : rb.getBroadphaseHandle(), dispatcher_.get());
            MarkMoved(*p);
        }
        const Vector3 scale = ct.lossyScale();
        // This collider shares the body's Transform, so its local pose can change only through
        // scale.
        if (&ct == &t && SameScale(scale, p->scale)) {  // on the body's own object: only the scale matters
            p->version = ct.version();
            p->layer = layer;
            continue;
        }
        // Compare the member's pose relative to the body's Transform, which moved together with it.
        const WorldShape placed = PlaceShape(p->desc, ct.position(), ct.rotation(), scale);
        const Quaternion inv = Quat::Inverse(t.rotation());
        const Vector3 localPos = inv * (placed.center - t.position());
        const Quaternion localRot = (inv * placed.rotation).normalized();
        p->version = ct.version();
        p->layer = layer;
        // The shape has its size built in, so a new scale means a new shape. The owner is saved
        // because Detach clears p->body.
        if (!SameScale(scale, p->scale)) {
            BodyProxy* owner = p->body;
            Detach(*p);
            Attach(*p, owner);
            moved = true;
        } else if (!SamePose(localPos, localRot, p->localPosition, p->localRotation)) {
            p->localPosition = localPos;
            p->localRotation = localRot;
            // Triggers are not children of the compound; RefreshBodyMembers moves their objects
            // below.
            if (!p->trigger && p->childIndex >= 0) {
                body.compound->updateChildTransform(p->childIndex, Bt(localPos, localRot), true);
                rebuild = true;
            }
            moved = true;
        }
    }
    // Inertia depends on where the children sit, so it is computed again, once for all the
    // children that moved.
    if (rebuild) ApplyBodySettings(body);
    if (moved) {
        // During a step Bullet refreshes the boxes of active bodies. A sleeping body, or any body
        // synced for a query, would keep its old box without this.
        if (!inStep || !rb.isActive()) world_->updateSingleAabb(&rb);
        RefreshBodyMembers(body);
    }
}

void BulletWorld::SyncStatic(ColliderProxy& p) {
    Collider& c = *p.collider;
    const Transform& t = c.transform();
    const int layer = c.gameObject().layer;
    if (t.version() == p.version && layer == p.layer) return;
    if (BodyProxy* owner = ResolveBody(c)) {  // re-parented under a body
        Detach(p);
        Attach(p, owner);
        return;
    }
    auto* cache = broadphase_->getOverlappingPairCache();
    // Drops the contacts that were made under the old layer's rules.
    if (layer != p.layer) cache->cleanProxyFromPairs(p.object->getBroadphaseHandle(), dispatcher_.get());
    const Vector3 scale = t.lossyScale();
    // The size is part of the shape, so a new scale takes a full re-attach, which also stores the
    // new version and layer.
    if (!SameScale(scale, p.scale)) {
        Detach(p);
        Attach(p, nullptr);
        return;
    }
    // Only the pose has changed, so the shape is kept. A collider centre of (0, 1, 0) with scale
    // 2, on an unrotated object at (3, 0, 0), lands at (3, 2, 0).
    p.world.SetPose(t.position() + t.rotation() * (p.desc.center * scale), t.rotation());
    p.version = t.version();
    p.layer = layer;
    MarkMoved(p);
    p.object->setWorldTransform(Bt(p.world.center, p.world.rotation));
    world_->updateSingleAabb(p.object.get());
    // Sync uses this list to wake the bodies resting on what moved; nothing rests on a trigger.
    if (!p.trigger) movedStatics_.push_back(p.object.get());
}

// Lists a collider for the next trigger pass, at most once per epoch however often it moves.
// CollectTriggerPairs starts a new epoch when it has emptied the list.
void BulletWorld::MarkMoved(ColliderProxy& p) {
    if (p.changed == epoch_) return;
    p.changed = epoch_;
    p.movedSlot = static_cast<int>(moved_.size());
    moved_.push_back(&p);
}

// A collider without a body is looked at only when its Transform reports a change (a move of it or an
// ancestor, a re-parent, its object's layer): resting statics cost nothing per step.
void BulletWorld::WatchStatic(ColliderProxy& p) {
    // A non-null watched means the proxy is already on the list; each Watch is matched by one
    // Unwatch.
    if (p.watched) return;
    Transform& t = p.collider->transform();
    t.Watch();
    // A list per Transform, because one object can carry several colliders.
    staticsAt_[&t].push_back(&p);
    // Remembered so that UnwatchStatic takes the proxy off the same Transform it was registered
    // with.
    p.watched = &t;
}

void BulletWorld::UnwatchStatic(ColliderProxy& p) {
    if (!p.watched) return;
    if (auto it = staticsAt_.find(p.watched); it != staticsAt_.end()) {
        std::erase(it->second, &p);
        if (it->second.empty()) staticsAt_.erase(it);
    }
    p.watched->Unwatch();
    p.watched = nullptr;
}

void BulletWorld::Sync(bool inStep) {
    // Bodies come first, so the trigger and compound poses are current before static colliders are
    // handled.
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], inStep);
    movedStatics_.clear();
    for (Transform* t : Transform::TakeChanged()) {
        auto it = t ? staticsAt_.find(t) : staticsAt_.end();
        if (it == staticsAt_.end()) continue;
        // A copy, because SyncStatic may detach the collider, which edits or even erases the list
        // being walked.
        scratch_.assign(it->second.begin(), it->second.end());
        for (ColliderProxy* p : scratch_) SyncStatic(*p);  // may re-attach it under a body
    }
    if (movedStatics_.empty()) return;
    // Bodies asleep on a static collider that moved wake up, or they would hang in the air.
    auto& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    // The pair list still names the bodies that lay on the static collider before its move,
    // because Bullet removes separated pairs later, in its own collision pass.
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        const bool moved0 = std::find(movedStatics_.begin(), movedStatics_.end(), o0) != movedStatics_.end();
        const bool moved1 = std::find(movedStatics_.begin(), movedStatics_.end(), o1) != movedStatics_.end();
        if (moved0 && AsBody(o1)) o1->activate(true);
        if (moved1 && AsBody(o0)) o0->activate(true);
    }
    movedStatics_.clear();
}

void BulletWorld::WriteBack() {
    for (auto& owned : bodies_) {
        BodyProxy& body = *owned;
        btRigidBody& rb = *body.body;
        // A kinematic body normally takes its pose from the Transform, so it writes back only
        // after MovePosition or MoveRotation. A sleeping dynamic body has not moved and is skipped
        // too.
        const bool write = body.kinematic ? body.movedByScript : (rb.isActive() || body.movedByScript);
        body.movedByScript = false;
        if (!write) continue;
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = body.rb->transform();
        t.SetPosition(ToVec(pose.getOrigin()));
        t.SetRotation(ToQuat(pose.getRotation()));
        // Taken after both writes, or the next SyncBody would read them as a move from outside and
        // place the body again.
        body.version = t.version();
        // A kinematic body is where its sync put it (members placed then); a dynamic one was moved by the
        // step, so its box and members follow.
        if (body.kinematic) continue;
        world_->updateSingleAabb(&rb);
        RefreshBodyMembers(body);
    }
}

// ---- the step -------------------------------------------------------------------------------------

void BulletWorld::Step(float dt) {
    ++steps_;
    Sync(true);
    // The solver changes velocities as it resolves contacts, so the speed of a dynamic body before
    // the impact has to be saved here.
    for (auto& body : bodies_)
        body->velocityBeforeStep = body->kinematic ? Vector3(0) : ToVec(body->body->getLinearVelocity());
    // With zero substeps allowed, Bullet advances by exactly dt in one go, without saving up time
    // or interpolating poses.
    world_->stepSimulation(dt, 0, dt);
    // Bullet works out a kinematic body's velocity from its motion during the step, so it can only
    // be read afterwards.
    for (auto& body : bodies_)
        if (body->kinematic) body->velocityBeforeStep = ToVec(body->body->getLinearVelocity());
    // Must precede the trigger pass, which tests the member shapes that this call moves to their
    // new poses.
    WriteBack();
    CollectSolidPairs();
    CollectTriggerPairs();
    tracker_.Diff();
    tracker_.Deliver();
}

// A collider's own object stands for that one collider, a body's object for all its solids. The
// triggers of a body are not visited through it, as they have their own objects.
template <class Fn>
void BulletWorld::ForEachCollider(const btCollisionObject* object, Fn&& fn) const {
    if (const ColliderProxy* p = AsCollider(object)) {
        fn(const_cast<ColliderProxy&>(*p));
    } else if (const BodyProxy* b = AsBody(object)) {
        for (ColliderProxy* s : b->solids) fn(*s);
    }
}

// Every collider placed or moved since the last pass asks the broadphase tree what its box touches;
// the pairs of colliders that stayed where they were keep their state.
void BulletWorld::CollectTriggerPairs() {
    std::erase(moved_, nullptr);  // colliders that left the world since they moved
    // The slots mean nothing after this pass. With -1 a collider unregistered later does not write
    // into the list.
    for (ColliderProxy* p : moved_) p->movedSlot = -1;
    tracker_.BeginTriggerPass(moved_);
    for (ColliderProxy* p : moved_) {
        candidates_.clear();
        AabbQuery query([&](const btCollisionObject* object) {
            ForEachCollider(object, [&](ColliderProxy& q) {
                // At least one of the two must be a trigger; pairs of solids come from
                // CollectSolidPairs.
                if (&q != p && (p->trigger || q.trigger)) candidates_.push_back(&q);
            });
        });
        // Finds objects by box only, and a body's box encloses its whole compound, so the exact
        // Overlaps test below decides. If both colliders moved, each can find the other.
        broadphase_->aabbTest(Bt(p->world.aabbMin), Bt(p->world.aabbMax), query);
        for (ColliderProxy* q : candidates_)
            if (PairEligible(*p, *q) && Overlaps(p->world, q->world)) tracker_.TouchTrigger(*p, *q);
    }
    tracker_.EndTriggerPass(moved_);
    moved_.clear();
    // Lets MarkMoved list the same colliders again.
    ++epoch_;
}

// Solid pairs: Bullet's contact manifolds.
void BulletWorld::CollectSolidPairs() {
    auto& out = tracker_.current();
    auto& contacts = tracker_.contacts();
    out.clear();
    contacts.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet also keeps points that are still slightly apart. A gap of 0.02 is left out,
            // 0.005 counts as touching, and penetration has a negative distance and counts too.
            if (pt.getDistance() > kContactOffset) continue;
            // Turns one side of a contact into a collider. A static object is a collider itself;
            // for a body the child index selects from solids, and an index out of range falls back
            // to the first solid.
            auto resolve = [](const btCollisionObject* o, int index) -> ColliderProxy* {
                if (const ColliderProxy* p = AsCollider(o)) return const_cast<ColliderProxy*>(p);
                const BodyProxy* b = AsBody(o);
                if (!b || b->solids.empty()) return nullptr;
                if (index >= 0 && index < static_cast<int>(b->solids.size()))
                    return b->solids[static_cast<std::size_t>(index)];
                return b->solids.front();
            };
            ColliderProxy* a = resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* b = resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a->trigger || b->trigger || !PairEligible(*a, *b)) continue;
            const bool dynamicA = a->body && !a->body->kinematic;
            const bool dynamicB = b->body && !b->body->kinematic;
            // A contact is reported only if a dynamic body takes part.
            if (!dynamicA && !dynamicB) continue;
            RawContact contact;
            // Halfway between the points on the two surfaces, which differ when the shapes are
            // apart or penetrate.
            contact.point = (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB())) * 0.5f;
            contact.normal = ToVec(pt.m_normalWorldOnB);  // on body1, pointing at body0
            contact.separation = pt.getDistance();
            TouchingPair pair;
            // Puts the lower id first, so a pair looks the same in each step whichever order
            // Bullet uses: ids 7 and 3 become a = 3, b = 7.
            const bool swap = b->id < a->id;
            pair.pa = swap ? b : a;
            pair.pb = swap ? a : b;
            pair.a = pair.pa->id;
            pair.b = pair.pb->id;
            // One entry per contact point: a box resting on four points adds four pairs with the
            // same ids, each naming its own contact.
            pair.firstContact = static_cast<int>(contacts.size());
            pair.contactCount = 1;
            // Flipped with the pair, so that the normal still points at pa.
            if (swap) contact.normal = -contact.normal;
            contacts.push_back(contact);
            out.push_back(pair);
        }
    }
}

// Counts overlapping boxes among solids, whether or not the shapes touch.
int BulletWorld::broadphasePairCount() const {
    return broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
}

// ---- queries ------------------------------------------------------------------------------------

bool BulletWorld::Accepts(const ColliderProxy& p, LayerMask mask, bool hitTriggers) const {
    if (p.trigger && !hitTriggers) return false;
    return mask.Contains(p.collider->gameObject().layer);
}

bool BulletWorld::BeginQuery(QueryTriggerInteraction triggers) {
    // Brings in Transform changes made since the last step, so that the query sees objects where
    // they are now.
    if (autoSyncTransforms) SyncTransforms();
    return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide;
}

bool BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                          LayerMask mask, QueryTriggerInteraction triggers) {
    const bool hitTriggers = BeginQuery(triggers);
    const float len = glm::length(direction);
    // Written as negated tests so that NaN is refused as well as a zero direction or a negative
    // distance.
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return false;
    const Vector3 dir = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    float best = reach;
    const ColliderProxy* found = nullptr;
    Vector3 foundNormal(0), foundPoint(0);
    RayQuery query(dir, reach, [&](const btCollisionObject* object, btBroadphaseRayCallback& self) {
        ForEachCollider(object, [&](ColliderProxy& p) {
            if (!Accepts(p, mask, hitTriggers)) return;
            float t;
            Vector3 n, point;
            // At equal distance the lower id wins, so the answer does not depend on the order in
            // which the tree is walked.
            if (RayTest(p.world, origin, dir, best, t, n, point) &&
                (!found || t < best || (t == best && p.id < found->id))) {
                best = t;
                found = &p;
                foundNormal = n;
                foundPoint = point;
                // Only helps to cut the tree walk short; the condition above already picks the
                // nearest hit.
                self.m_lambda_max = best;
            }
        });
    });
    broadphase_->rayTest(Bt(origin), Bt(origin + dir * reach), query);
    // On a miss *hit is left as it was; hit may also be null when only the answer matters.
    if (!found) return false;
    if (hit) {
        hit->collider = found->collider;
        hit->distance = best;
        hit->point = foundPoint;
        hit->normal = foundNormal;
    }
    return true;
}

std::vector<RaycastHit> BulletWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggerInteraction triggers) {
    const bool hitTriggers = BeginQuery(triggers);
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return hits;
    const Vector3 dir = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    RayQuery query(dir, reach, [&](const btCollisionObject* object, btBroadphaseRayCallback&) {
        ForEachCollider(object, [&](ColliderProxy& p) {
            if (!Accepts(p, mask, hitTriggers)) return;
            float t;
            Vector3 n, point;
            // Tests against the full reach and not a shrinking best, since every hit is wanted; a
            // collider adds at most one.
            if (RayTest(p.world, origin, dir, reach, t, n, point)) hits.push_back({point, n, t, p.collider});
        });
    });
    broadphase_->rayTest(Bt(origin), Bt(origin + dir * reach), query);
    // The tree yields hits in no useful order, so they are sorted by distance, and by instance id
    // when distances are equal.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance
                                        : x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
    return hits;
}

std::vector<Collider*> BulletWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                  QueryTriggerInteraction triggers) {
    const bool hitTriggers = BeginQuery(triggers);
    std::vector<Collider*> found;
    // A negative or NaN radius finds nothing; a radius of 0 tests a single point.
    if (!(radius >= 0)) return found;
    found.reserve(16);
    AabbQuery query([&](const btCollisionObject* object) {
        ForEachCollider(object, [&](ColliderProxy& p) {
            if (Accepts(p, mask, hitTriggers) && OverlapsSphere(p.world, center, radius))
                found.push_back(p.collider);
        });
    });
    // The box around the sphere is only a first sieve: with radius 1, a point at (0.9, 0.9, 0)
    // from the centre lies inside the box but about 1.27 away, and OverlapsSphere rejects it.
    broadphase_->aabbTest(Bt(center - Vector3(radius)), Bt(center + Vector3(radius)), query);
    // Sorted by id, so the result does not depend on the shape of the tree.
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    return found;
}

}  // namespace platform::detail
