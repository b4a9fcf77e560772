#pragma once
// The world's records of registered colliders and bodies. A collider proxy lives from the collider's
// OnEnable to its OnDisable; moving a collider between bodies (a body enabled above it, a re-parent)
// rebuilds its Bullet side but keeps the proxy, so overlaps continue without fresh messages.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/ShapeGeometry.h"

namespace platform {
class Collider;
class Rigidbody;
class Transform;
}  // namespace platform

namespace platform::detail {

struct BodyProxy;
struct TriggerPair;

// btCollisionObject::getUserIndex() tells which record its user pointer is.
enum ProxyKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderProxy {
    Collider* collider = nullptr;
    std::uint64_t id = 0;  // the collider's instance id: orders pairs and messages
    BodyProxy* body = nullptr;
    bool trigger = false;
    int childIndex = -1;           // slot in the body's compound (solid collider of a body)
    Transform* watched = nullptr;  // the Transform it watches for moves while it has no body
    int slot = -1;                 // in the world's collider list
    int movedSlot = -1;            // in the world's moved list, while it is on it
    ShapeDesc desc;
    Vector3 scale{1};
    WorldShape world;
    Vector3 localPosition{0};  // shape pose in the body's frame
    Quaternion localRotation{};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static solids and every trigger
    std::uint64_t version = 0;                  // Transform::version() when last placed
    int layer = 0;                              // the object's layer when last placed
    std::uint32_t changed = 0;                  // pair-test epoch of its last move or layer change
    std::vector<TriggerPair*> triggerPairs;     // the trigger overlaps it is in
    std::uint32_t handlers = 0;                 // physics messages its side's classes handle
    std::uint64_t handlersEpoch = 0;            // component epoch of that answer
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    std::uint64_t id = 0;
    int slot = -1;  // in the world's body list
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;  // compound child order
    std::vector<ColliderProxy*> triggers;
    std::uint64_t version = 0;
    bool kinematic = false;
    bool movedByScript = false;  // MovePosition/MoveRotation applied this step
    bool removing = false;       // members are being let go: no compound rebuilds
    Vector3 velocityBeforeStep{0};
};

}  // namespace platform::detail
