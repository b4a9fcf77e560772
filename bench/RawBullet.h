#pragma once
// A Bullet world driven directly, for the raw twins of the engine's physics benchmarks, set up as a Bullet
// user would: triggers are objects without contact response, static ones pair only with moving objects
// (Bullet's static filter), and the raw side's own pass over Bullet's pairs counts the trigger pairs that
// begin and end.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Math.h"

class RawBullet {
  public:
    RawBullet() {
        dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
        world_ =
            std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &config_);
        world_->setGravity(btVector3(0, -9.81f, 0));
    }
    ~RawBullet() {
        for (auto& o : objects_)
            if (o->getBroadphaseHandle()) world_->removeCollisionObject(o.get());
    }
    RawBullet(const RawBullet&) = delete;
    RawBullet& operator=(const RawBullet&) = delete;

    btCollisionShape& Box(const platform::Vector3& half) {
        return Keep(new btBoxShape({half.x, half.y, half.z}));
    }
    btCollisionShape& Sphere(float radius) { return Keep(new btSphereShape(radius)); }
    btCollisionShape& Capsule(float radius, float height) { return Keep(new btCapsuleShape(radius, height)); }

    btCollisionObject& AddStatic(btCollisionShape& shape, const platform::Vector3& at, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(Pose(at));
        if (trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setUserIndex(trigger ? 1 : 0);
        world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects_.push_back(std::move(object));
        return *objects_.back();
    }

    btRigidBody& AddKinematic(btCollisionShape& shape, const platform::Vector3& at, bool trigger) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(Pose(at));
        int flags = body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserIndex(trigger ? 1 : 0);
        btRigidBody& ref = *body;
        world_->addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        objects_.push_back(std::move(body));
        return ref;
    }

    // Out of the world (the object itself is kept until the world goes).
    void Remove(btCollisionObject& object) { world_->removeCollisionObject(&object); }

    static void Move(btRigidBody& body, const platform::Vector3& at) { body.setWorldTransform(Pose(at)); }

    // A step, then one walk over the broadphase pairs: a trigger pair not seen before began this step
    // (marked in the pair's spare field), and as many as are missing from the last count ended.
    void Step(float dt) {
        world_->stepSimulation(dt, 0, dt);
        auto& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
        long touching = 0, fresh = 0;
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            if (!IsTrigger(pair.m_pProxy0) && !IsTrigger(pair.m_pProxy1)) continue;
            ++touching;
            if (pair.m_internalTmpValue != kSeen) {
                pair.m_internalTmpValue = kSeen;
                ++fresh;
            }
        }
        enters_ += fresh;
        exits_ += touching_ + fresh - touching;
        touching_ = touching;
    }
    long enters() const { return enters_; }
    long exits() const { return exits_; }
    long touching() const { return touching_; }

  private:
    static constexpr int kSeen = 0x7eed;
    static bool IsTrigger(const btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex() == 1;
    }
    static btTransform Pose(const platform::Vector3& at) {
        return btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    }
    btCollisionShape& Keep(btCollisionShape* shape) {
        shapes_.emplace_back(shape);
        return *shape;
    }

    btDefaultCollisionConfiguration config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    long enters_ = 0, exits_ = 0, touching_ = 0;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};
