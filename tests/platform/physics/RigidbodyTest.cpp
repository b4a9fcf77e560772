// Bodies through the real loop: forces by mode, a box pushed off a table onto the floor with its
// contact messages, kinematic bodies following their Transform or MovePosition, switching modes, and
// a teleport by Transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;
using physics_test::Body;
using physics_test::Box;
using physics_test::Recorder;

class Rigidbodies : public physics_test::PhysicsTest {};

struct ForceCase {
    ForceMode mode;
    Vector3 push;
    Vector3 velocityAtOnce;  // right after the call
    Vector3 velocityAfterOneStep;
};

TEST_F(Rigidbodies, ForceModesChangeVelocityAtOnceOrOverTheNextStep) {
    const ForceCase cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}, {2, 0, 0}},           // mass 2
        {ForceMode::VelocityChange, {4, 0, 0}, {4, 0, 0}, {4, 0, 0}},    // mass ignored
        {ForceMode::Force, {10, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},         // 10 / 2 * 0.02
        {ForceMode::Acceleration, {10, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}},  // 10 * 0.02
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& go = GameObject::Create("Ball");
        go.AddComponent<SphereCollider>();
        auto& rb = Body(go, false, false);
        rb.SetMass(2);
        rb.AddForce(c.push, c.mode);
        EXPECT_NEAR(glm::distance(rb.velocity(), c.velocityAtOnce), 0.0f, 1e-5f);
        Steps(1);
        EXPECT_NEAR(glm::distance(rb.velocity(), c.velocityAfterOneStep), 0.0f, 1e-5f);
        EXPECT_NEAR(go.transform().position().x, c.velocityAfterOneStep.x * 0.02f, 1e-5f);  // written back
        Destroy(&go);
        Steps(1);
    }
}

TEST_F(Rigidbodies, AnImpulsePushesABoxOffTheTableAndItLandsOnTheFloor) {
    auto& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& table = Box("Table", {0, 0.5f, 0}, {2, 1, 2});
    auto& crate = Box("Commode", {0.5f, 1.25f, 0}, Vector3(0.5f));
    auto& rb = Body(crate, false);
    rb.SetMass(2);
    auto& log = crate.AddComponent<Recorder>();
    auto& floorLog = floor.AddComponent<Recorder>();
    Steps(25);
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.02f);  // resting on the table top
    ASSERT_EQ(log.log, std::vector<std::string>{"CollisionEnter:Table"});

    rb.AddForce({10, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4f);
    Steps(150);
    const Vector3 p = crate.transform().position();
    EXPECT_GT(p.x, 1.25f);           // off the table
    EXPECT_NEAR(p.y, 0.25f, 0.03f);  // on the floor
    // It may brush the table edge again while tipping over; what matters is leaving it, then landing.
    const auto landing = std::find(log.log.begin(), log.log.end(), "CollisionEnter:Floor");
    ASSERT_NE(landing, log.log.end());
    EXPECT_EQ(*(landing - 1), "CollisionExit:Table");
    EXPECT_EQ(std::count(log.log.begin(), log.log.end(), "CollisionExit:Table"),
              std::count(log.log.begin(), log.log.end(), "CollisionEnter:Table"));
    EXPECT_GE(floorLog.Count("CollisionEnter:Commode"), 1);
    // It met the floor falling: its own velocity minus the floor's points down, the contact normal up.
    const auto at =
        static_cast<std::size_t>(std::count_if(log.log.begin(), landing, [](const std::string& e) {
            return e.rfind("CollisionEnter", 0) == 0;
        }));  // the landing's place among the Enters
    EXPECT_LT(log.relativeVelocities[at].y, -1.0f);
    EXPECT_GT(floorLog.relativeVelocities[0].y, 1.0f);
    EXPECT_GT(log.firstContacts[at].normal.y, 0.9f);
    EXPECT_LT(floorLog.firstContacts[0].normal.y, -0.9f);
    EXPECT_EQ(log.firstContacts[at].otherCollider, floor.GetComponent<BoxCollider>());
    EXPECT_EQ(log.firstContacts[at].thisCollider, crate.GetComponent<BoxCollider>());
    (void)table;
}

TEST_F(Rigidbodies, AKinematicBodyFollowsItsTransformOrMovePositionAndPushesDynamicBodies) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& pusher = Box("Pusher", {-3, 0.5f, 0});
    auto& kinematic = Body(pusher, true);
    auto& crate = Box("Crate", {0, 0.5f, 0});
    Body(crate, false);
    auto& crateLog = crate.AddComponent<Recorder>();
    Steps(5);
    const float start = crate.transform().position().x;

    for (int i = 0; i < 40; ++i) {
        kinematic.MovePosition(kinematic.position() + Vector3(0.1f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);  // MovePosition reaches the Transform
    EXPECT_NEAR(kinematic.velocity().x, 5.0f, 1e-3f);           // the sweep's speed: 0.1 per 0.02 s
    EXPECT_GT(crate.transform().position().x, start + 1.5f);
    EXPECT_EQ(crateLog.Count("CollisionEnter:Pusher"), 1);

    // Without MovePosition it follows its Transform.
    pusher.transform().SetPosition({-10, 0.5f, 5});
    Steps(1);
    EXPECT_NEAR(kinematic.position().z, 5.0f, 1e-5f);
}

// A walker in the style of the game's third-person movement: it sets its velocity every step, probes the
// floor with rays from inside its own capsule and snaps onto the floor with MovePosition.
class FloorWalker : public Behaviour {
  public:
    Vector3 velocity{2, 0, 0};
    int grounded = 0;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->SetVelocity(velocity);
        RaycastHit hit;
        const Vector3 origin = transform().TransformPoint({0, 0.2f, 0});
        if (Physics::Raycast(origin, Vec3::down, hit, 1.6f, LayerMask::FromLayer(8))) {
            ++grounded;
            const Vector3 p = rb->position();
            rb->MovePosition({p.x, hit.point.y, p.z});
        }
    }
};

TEST_F(Rigidbodies, AWalkerSnappedOntoTheFloorByMovePositionStaysOnItAndClimbsALowStep) {
    auto& floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    floor.layer = 8;
    auto& step = Box("Step", {10, -0.35f, 0}, {4, 1, 4});  // from x = 8, 0.15 higher
    step.layer = 8;
    auto& child = GameObject::Create("Child");
    child.transform().SetPosition({0, 0.3f, 0});
    child.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
    auto& rb = Body(child, false, false);
    rb.SetFreezeRotation(true);
    auto& walker = child.AddComponent<FloorWalker>();
    Steps(2);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5f);  // snapped onto the floor
    Steps(98);                                                 // 2 s at 2 units per second
    EXPECT_GT(walker.grounded, 95);
    EXPECT_NEAR(child.transform().position().x, 3.96f, 1e-3f);  // resting contact costs no speed
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5f);
    Steps(150);  // over the step's edge and onto it
    EXPECT_GT(child.transform().position().x, 9.0f);
    EXPECT_NEAR(child.transform().position().y, 0.15f, 1e-4f);
    EXPECT_EQ(child.transform().rotation(), Quat::identity);
}

TEST_F(Rigidbodies, SwitchingKinematicStopsAndRestartsTheSimulation) {
    auto& ball = GameObject::Create("Ball");
    ball.AddComponent<SphereCollider>();
    auto& rb = Body(ball, false);
    Steps(10);
    const float fallen = ball.transform().position().y;
    EXPECT_LT(fallen, -0.05f);

    rb.SetIsKinematic(true);
    Steps(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, fallen);
    EXPECT_EQ(rb.velocity(), Vector3(0));

    rb.SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(ball.transform().position().y, fallen - 0.05f);
}

TEST_F(Rigidbodies, ADynamicBodyMovedByItsTransformIsTeleportedAndConstraintsHold) {
    auto& ball = GameObject::Create("Ball");
    ball.AddComponent<SphereCollider>();
    auto& rb = Body(ball, false, false);
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb.SetVelocity({1, 3, 0});
    rb.SetAngularVelocity({0, 5, 0});
    Steps(1);
    EXPECT_EQ(rb.velocity().y, 0.0f);
    EXPECT_EQ(rb.angularVelocity(), Vector3(0));
    ball.transform().SetPosition({20, 0, 0});  // revive at the spawn point
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);  // the teleport keeps the velocity

    rb.SetPosition({0, 2, 0});
    EXPECT_EQ(ball.transform().position(), Vector3(0, 2, 0));
    EXPECT_EQ(rb.position(), Vector3(0, 2, 0));
}

TEST_F(Rigidbodies, DisablingABodyLeavesItsCollidersStaticAndEnablingItAdoptsThemAgain) {
    auto& go = Box("Crate", {0, 5, 0});
    auto& rb = Body(go, false);
    auto* box = go.GetComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), &rb);
    rb.SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(10);
    EXPECT_FLOAT_EQ(go.transform().position().y, 5.0f);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::down, 10));
    rb.SetEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), &rb);
    Steps(10);
    EXPECT_LT(go.transform().position().y, 4.9f);
    EXPECT_EQ(Engine::Current().Service<PhysicsWorld>().stats().bodies, 1);
}

TEST_F(Rigidbodies, GravityIsAWorldSettingThatBodiesCanOptOutOf) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    auto& floating = GameObject::Create("Floating");
    floating.AddComponent<SphereCollider>();
    Body(floating, false, false);
    auto& falling = GameObject::Create("Falling");
    falling.transform().SetPosition({5, 0, 0});
    falling.AddComponent<SphereCollider>();
    auto& rb = Body(falling, false);
    Physics::SetGravity({0, -20, 0});
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, -0.4f, 1e-4f);
    EXPECT_EQ(floating.transform().position(), Vector3(0));
}

}  // namespace
