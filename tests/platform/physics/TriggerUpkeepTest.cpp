// Trigger pairs are kept between steps and only colliders that moved are tested again: resting overlaps
// still begin and end when a static collider is moved by its Transform or changes layer, and Stay goes
// exactly to the classes that override it, including a handler added while the overlap lasts.
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;
using physics_test::Box;
using physics_test::Recorder;

class EnterExitOnly : public Behaviour {
  public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

class StayCounter : public Behaviour {
  public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

class TriggerUpkeep : public physics_test::PhysicsTest {};

TEST_F(TriggerUpkeep, RestingStaticOverlapsBeginAndEndWhenMovedOrRelayered) {
    auto& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.layer = 8;
    auto& pickup = Box("Pickup", {0, 0, 0}, Vector3(0.5f), true);  // half sunk into the floor
    pickup.layer = 9;
    auto& log = pickup.AddComponent<Recorder>();
    Steps(3);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Enter:Floor", "Stay:Floor", "Stay:Floor"}));

    log.log.clear();
    pickup.transform().SetPosition({0, 2, 0});  // lifted clear by its Transform
    Steps(2);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Exit:Floor"}));

    log.log.clear();
    pickup.transform().SetPosition({3, 0, 0});
    Steps(1);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Enter:Floor"}));

    log.log.clear();
    Physics::IgnoreLayerCollision(8, 10);
    pickup.layer = 10;  // neither collider moves: the layer change alone ends the overlap
    Steps(2);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Exit:Floor"}));
    EXPECT_EQ(Engine::Current().Service<PhysicsWorld>().stats().touchingPairs, 0);
}

TEST_F(TriggerUpkeep, StayGoesOnlyToClassesThatOverrideItAndToHandlersAddedLater) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& counts = zone.AddComponent<EnterExitOnly>();
    auto& crate = Box("Crate", {0.5f, 0, 0});
    Steps(4);
    EXPECT_EQ(counts.enters, 1);
    auto& stays = zone.AddComponent<StayCounter>();  // the overlap is already going on
    Steps(3);
    EXPECT_EQ(stays.stays, 3);
    EXPECT_EQ(counts.enters, 1);
    Destroy(&stays);
    Steps(2);
    crate.transform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(counts.exits, 1);
}

}  // namespace
