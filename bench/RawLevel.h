#pragma once
// One shipped level held on Bullet and DetourCrowd alone, the way a game written directly on them would
// hold it: the raw twin an engine level frame is measured against.
//   physics: the level's solid pieces as static boxes, its water as static box triggers, the pickups the
//            goal asks for as static sphere triggers at the interest points, the submit point's trigger;
//            the child's dynamic capsule walking between the interest points with its sensor; the
//            seeker's view volume and each bot's body and sensor as kinematic triggers following their
//            agents; stepped at the engine's 50 Hz fixed step;
//   agents:  the seeker walking its route, the bots walking between the interest points, and per water
//            piece its catcher (an alligator patrolling the water's corners, or a valentine character
//            waiting by its pond); the crowd updated every frame.
// The catchers' catching volumes are off while nobody is in the water, as in the game, so they are not
// in the world. The reward points (boosters, coin and gem points) lie hidden under the spawner during
// play and are left out too.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "RawCrowd.h"
#include "Scenes/Levels/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"

namespace rawlevel {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

enum class Catchers { None, Alligator, Valentine };

// Bakes the level's nav mesh in the running engine from its pieces alone (no engine object of the level
// remains in play; the raw twin reads the baked mesh).
inline void BakeMesh(const Scenes::LevelData& level) {
    using namespace platform;
    {
        BuildScope scope;
        for (const auto* pieces :
             {&level.floors, &level.walls, &level.furniture, &level.props, &level.tables})
            for (const auto& p : *pieces) {
                if (!p.solid) continue;
                auto& go = GameObject::Create(p.name);
                go.transform().SetPosition(p.center);
                go.transform().SetRotation(Quat::Euler(0, p.yaw, 0));
                auto& source = go.AddComponent<NavMeshSource>();
                source.SetBox(Vector3(0), p.size);
                if (pieces != &level.floors) source.area = NavMesh::NotWalkableArea;
            }
    }
    NavMesh::Bake();
}

class RawLevel {
  public:
    // The mesh baked last in the running engine (BakeMesh, or the engine's own level).
    RawLevel(const Scenes::LevelData& level, Catchers catchers) : level_(level), crowd_(16) {
        using platform::Vector3;
        dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
        world_ =
            std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &config_);
        world_->setGravity(btVector3(0, -9.81f, 0));
        for (const auto* pieces :
             {&level.floors, &level.walls, &level.furniture, &level.props, &level.tables})
            for (const auto& p : *pieces)
                if (p.solid) Static(Box(p.size * 0.5f), p.center, p.yaw, false);
        for (const auto& water : level.water) Static(Box(water.size * 0.5f), water.center, water.yaw, true);
        for (int i = 0; i < level.goal && !level.interestPoints.empty(); ++i) {
            const Vector3 at =
                level.interestPoints[static_cast<std::size_t>(i) % level.interestPoints.size()];
            Static(Sphere(0.4f), at + Vector3(0, 0.4f, 0), 0, true);
        }
        Static(Box({1, 1, 1}), level.submitPoint + Vector3(0, 1, 0), 0, true);

        // The child: a dynamic capsule that walks, with its trigger sensor beside it.
        btCapsuleShape* capsule = new btCapsuleShape(0.3f, 0.3f);
        shapes_.emplace_back(capsule);
        btVector3 inertia(0, 0, 0);
        capsule->calculateLocalInertia(20, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(20, nullptr, capsule, inertia);
        auto child = std::make_unique<btRigidBody>(info);
        child->setWorldTransform(Pose(level.spawn + Vector3(0, 0.6f, 0), 0));
        child->setAngularFactor(btVector3(0, 0, 0));
        child->setGravity(btVector3(0, 0, 0));
        child->setActivationState(DISABLE_DEACTIVATION);
        child_ = child.get();
        world_->addRigidBody(child.get());
        objects_.push_back(std::move(child));
        childSensor_ = &Kinematic(Sphere(0.5f), level.spawn + Vector3(0, 0.6f, 0), true);

        const Vector3 seekerStart = level.seekerRoute.empty() ? level.spawn : level.seekerRoute.front();
        Walker(seekerStart, Role::Seeker, &Kinematic(Box({1.25f, 1, 2}), seekerStart, true), nullptr);
        for (const auto& bot : level.bots)
            Walker(bot.start, Role::Bot, &Kinematic(Capsule(), bot.start, true),
                   &Kinematic(Sphere(3.0f), bot.start, true));
        for (const auto& water : level.water) {
            const Vector3 c(water.center.x, 0, water.center.z);
            if (catchers == Catchers::Alligator) {
                const float hx = water.size.x * 0.4f, hz = water.size.z * 0.4f;
                walkers_.push_back({crowd_.Add(c + Vector3(-hx, 0, -hz)),
                                    Role::Alligator,
                                    nullptr,
                                    nullptr,
                                    0,
                                    {c + Vector3(-hx, 0, -hz), c + Vector3(hx, 0, -hz),
                                     c + Vector3(hx, 0, hz), c + Vector3(-hx, 0, hz)}});
            } else if (catchers == Catchers::Valentine) {
                walkers_.push_back({crowd_.Add(c + Vector3(0, 0, water.size.z * 0.45f)),
                                    Role::Waiting,
                                    nullptr,
                                    nullptr,
                                    0,
                                    {}});
            }
        }
    }
    ~RawLevel() {
        for (auto& o : objects_) world_->removeCollisionObject(o.get());
    }
    RawLevel(const RawLevel&) = delete;
    RawLevel& operator=(const RawLevel&) = delete;

    void Frame() {
        using platform::Vector3;
        const auto& points = level_.interestPoints;
        // The child walks between the interest points.
        const btVector3 at = child_->getWorldTransform().getOrigin();
        const Vector3 goal = points.empty() ? level_.submitPoint : points[goal_ % points.size()];
        const Vector3 d(goal.x - at.x(), 0, goal.z - at.z());
        const float len = std::max(std::sqrt(d.x * d.x + d.z * d.z), 1e-3f);
        if (len < 0.5f) ++goal_;
        child_->setLinearVelocity(btVector3(d.x / len * 6, 0, d.z / len * 6));
        accumulated_ += kFrame;
        while (accumulated_ >= kStep) {
            accumulated_ -= kStep;
            world_->stepSimulation(kStep, 0, kStep);
            CountTriggerPairs();
        }
        const btVector3 c = child_->getWorldTransform().getOrigin();
        childSensor_->setWorldTransform(Pose({c.x(), c.y(), c.z()}, 0));
        for (Walking& w : walkers_) {
            if (w.role == Role::Waiting || !crowd_.NeedsGoal(w.agent)) continue;
            switch (w.role) {
                case Role::Seeker:
                    if (!level_.seekerRoute.empty())
                        crowd_.MoveTo(w.agent, level_.seekerRoute[w.next++ % level_.seekerRoute.size()]);
                    break;
                case Role::Bot:
                    if (!points.empty()) crowd_.MoveTo(w.agent, points[next_++ % points.size()]);
                    break;
                case Role::Alligator:
                    crowd_.MoveTo(w.agent, w.route[w.next++ % w.route.size()]);
                    break;
                case Role::Waiting:
                    break;
            }
        }
        crowd_.Update(kFrame);
        for (const Walking& w : walkers_) {
            const Vector3 p = crowd_.position(w.agent);
            if (w.volume) w.volume->setWorldTransform(Pose(p + Vector3(0, 1, 0), 0));
            if (w.sensor) w.sensor->setWorldTransform(Pose(p, 0));
        }
    }
    long enters() const { return enters_; }
    int agents() const { return static_cast<int>(walkers_.size()); }
    int objects() const { return static_cast<int>(objects_.size()); }

  private:
    enum class Role { Seeker, Bot, Alligator, Waiting };
    struct Walking {
        int agent;
        Role role;
        btRigidBody* volume;
        btRigidBody* sensor;
        std::size_t next;
        std::vector<platform::Vector3> route;
    };
    void Walker(const platform::Vector3& at, Role role, btRigidBody* volume, btRigidBody* sensor) {
        walkers_.push_back({crowd_.Add(at), role, volume, sensor, 0, {}});
    }

    static btTransform Pose(const platform::Vector3& at, float yawDegrees) {
        btQuaternion q(btVector3(0, 1, 0), yawDegrees * platform::Mathf::Deg2Rad);
        return btTransform(q, btVector3(at.x, at.y, at.z));
    }
    btCollisionShape& Keep(btCollisionShape* s) {
        shapes_.emplace_back(s);
        return *s;
    }
    btCollisionShape& Box(const platform::Vector3& half) {
        return Keep(new btBoxShape({half.x, half.y, half.z}));
    }
    btCollisionShape& Sphere(float r) { return Keep(new btSphereShape(r)); }
    btCollisionShape& Capsule() { return Keep(new btCapsuleShape(0.3f, 0.6f)); }
    void Static(btCollisionShape& shape, const platform::Vector3& at, float yaw, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(Pose(at, yaw));
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setUserIndex(trigger ? 1 : 0);
        world_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects_.push_back(std::move(o));
    }
    btRigidBody& Kinematic(btCollisionShape& shape, const platform::Vector3& at, bool trigger) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(Pose(at, 0));
        int flags = b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b->setCollisionFlags(flags);
        b->setActivationState(DISABLE_DEACTIVATION);
        b->setUserIndex(trigger ? 1 : 0);
        btRigidBody& ref = *b;
        world_->addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        objects_.push_back(std::move(b));
        return ref;
    }
    // The trigger pairs that began this step, from Bullet's own pair cache.
    void CountTriggerPairs() {
        auto& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            auto trigger = [](const btBroadphaseProxy* p) {
                return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex() == 1;
            };
            if (!trigger(pair.m_pProxy0) && !trigger(pair.m_pProxy1)) continue;
            if (pair.m_internalTmpValue != 0x7eed) {
                pair.m_internalTmpValue = 0x7eed;
                ++enters_;
            }
        }
    }

    const Scenes::LevelData& level_;
    btDefaultCollisionConfiguration config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btRigidBody* child_ = nullptr;
    btRigidBody* childSensor_ = nullptr;
    std::vector<Walking> walkers_;
    RawCrowd crowd_;
    float accumulated_ = 0;
    std::size_t goal_ = 0, next_ = 0;
    long enters_ = 0;
};

}  // namespace rawlevel
