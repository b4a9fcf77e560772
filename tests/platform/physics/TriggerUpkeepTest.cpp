// Trigger pairs are kept between steps and only colliders that moved are tested again: resting overlaps
// still begin and end when a static collider is moved by its Transform or changes layer, and Stay goes
// exactly to the classes that override it, including a handler added while the overlap lasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Resting statics are only looked at when their Transform reports a change: a move of an ancestor, a
// re-parent and a later move of the new parent all count.
TEST_F(TriggerUpkeep, StaticsMovedThroughAParentOrReparentedAreSeen) {
    auto& zone = Box("Zone", {0, 0, 0}, Vector3(2), true);
    auto& log = zone.AddComponent<Recorder>();
    auto& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    auto& crate = Box("Crate", {10, 0, 0});
    crate.transform().SetParent(&holder.transform());
    auto& other = GameObject::Create("Other");
    other.transform().SetPosition({20, 0, 0});
    Steps(2);
    EXPECT_TRUE(log.log.empty());

    holder.transform().SetPosition({0, 0, 0});  // the crate moves with its parent
    Steps(1);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Enter:Crate"}));

    log.log.clear();
    crate.transform().SetParent(&other.transform(), false);  // keeps its local place: now at x = 20
    Steps(1);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Exit:Crate"}));

    log.log.clear();
    holder.transform().SetPosition({10, 0, 0});  // the old parent no longer carries it
    other.transform().SetPosition({0, 0, 0});    // the new one does
    Steps(1);
    EXPECT_EQ(log.log, (std::vector<std::string>{"Enter:Crate"}));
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

// A zone overlapping a row of pickups, the pickups leaving the world one by one in a scrambled order: each
// takes only its own overlap along, and the zone's remaining overlaps still end with their messages.
TEST_F(TriggerUpkeep, OverlapsLeaveOneByOneInAnyOrderAndTheRestStillEnd) {
    auto& zone = Box("Zone", {0, 0, 0}, {30, 2, 2}, true);
    auto& zoneCounts = zone.AddComponent<EnterExitOnly>();
    std::vector<GameObject*> pickups;
    std::vector<Recorder*> logs;
    for (int i = 0; i < 12; ++i) {
        auto& pickup = Box("Pickup" + std::to_string(i), {-13.75f + 2.5f * static_cast<float>(i), 0, 0},
                           Vector3(0.5f), true);
        pickups.push_back(&pickup);
        logs.push_back(&pickup.AddComponent<Recorder>());
    }
    Steps(1);
    ASSERT_EQ(zoneCounts.enters, 12);
    auto touching = [] { return Engine::Current().Service<PhysicsWorld>().stats().touchingPairs; };
    ASSERT_EQ(touching(), 12);

    const int leaving[] = {5, 0, 11, 3, 8, 6};
    int left = 12;
    for (int i : leaving) {
        pickups[static_cast<std::size_t>(i)]->SetActive(false);
        EXPECT_EQ(touching(), --left) << "pickup " << i << " took only its own overlap";
        Steps(1);
    }
    EXPECT_EQ(zoneCounts.exits, 0) << "leaving the world ends an overlap without messages";

    for (auto* log : logs) log->log.clear();
    zone.transform().SetPosition({0, 10, 0});
    Steps(1);
    EXPECT_EQ(zoneCounts.exits, 6);
    EXPECT_EQ(touching(), 0);
    for (int i = 0; i < 12; ++i) {
        const bool gone = std::find(std::begin(leaving), std::end(leaving), i) != std::end(leaving);
        EXPECT_EQ(logs[static_cast<std::size_t>(i)]->Count("Exit:Zone"), gone ? 0 : 1) << "pickup " << i;
    }
}

}  // namespace
