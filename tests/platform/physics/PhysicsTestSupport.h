/*
 * Gives physics tests a small world to run in, builders that fill it with boxes and bodies, and a
 * behaviour that turns physics messages into text. A test places objects through the builders,
 * advances the world by a number of steps, then compares the recorded strings with an expected
 * list. A box starts with a collider and no body; giving it a body is a separate call on the same
 * object.
 */
#pragma once
// Shared fixture pieces: the test world in physics steps, object builders, and a behaviour that records every
// physics message it gets as "Kind:otherObjectName".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestWorld.h"

namespace physics_test {

using platform::Vector3;

// Contact that goes on is logged for triggers but not for solid collisions, so a resting box
// leaves one CollisionEnter and no entry per step.
class Recorder : public platform::Behaviour {
  public:
    std::vector<std::string> log;
    std::vector<Vector3> relativeVelocities;
    std::vector<platform::ContactPoint> firstContacts;

    void OnTriggerEnter(platform::Collider& other) override {
        log.push_back("Enter:" + other.gameObject().name);
    }
    void OnTriggerStay(platform::Collider& other) override {
        log.push_back("Stay:" + other.gameObject().name);
    }
    void OnTriggerExit(platform::Collider& other) override {
        log.push_back("Exit:" + other.gameObject().name);
    }
    void OnCollisionEnter(platform::Collision& c) override {
        log.push_back("CollisionEnter:" + c.collider().gameObject().name);
        relativeVelocities.push_back(c.relativeVelocity());
        // An Enter without contacts adds nothing here, so the indexes match those of
        // relativeVelocities as long as each Enter had a contact.
        if (c.contactCount() > 0) firstContacts.push_back(c.GetContact(0));
    }
    void OnCollisionExit(platform::Collision& c) override {
        log.push_back("CollisionExit:" + c.collider().gameObject().name);
    }
    int Count(const std::string& entry) const {
        int n = 0;
        // The comparison adds 0 or 1 and needs the whole string to match, kind and name included.
        for (const auto& e : log) n += e == entry;
        return n;
    }
};

inline platform::GameObject& Box(const std::string& name, Vector3 position, Vector3 size = Vector3(1),
                                 bool trigger = false) {
    auto& go = platform::GameObject::Create(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
}

inline platform::Rigidbody& Body(platform::GameObject& go, bool kinematic, bool gravity = true) {
    auto& rb = go.AddComponent<platform::Rigidbody>();
    rb.SetIsKinematic(kinematic);
    rb.SetUseGravity(gravity);
    return rb;
}

// The test world in physics steps: one frame is one fixed step.
inline platform::TestWorldOptions PhysicsFrames() {
    return platform::TestWorldOptions{.frame = 0.02f};
}

class PhysicsTest : public ::testing::Test {
  protected:
    platform::TestWorld world{PhysicsFrames()};
    // Members are built in declaration order, so world has to stay above this reference.
    platform::Engine& engine = world.engine();
    void Steps(int n) { world.Steps(n); }
};

}  // namespace physics_test
