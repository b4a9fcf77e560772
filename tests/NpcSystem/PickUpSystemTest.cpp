// The pickup economy's plumbing: pickup flags, the collector's grid and counting, the carriers' sensor,
// interest points handed out in turn, placement only on the nav mesh, and the spawner.
#include <gtest/gtest.h>

#include "NpcSystem/Path/InterPoints.h"
#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "NpcSystem/Utilities/NavMeshUtility.h"
#include "Scenes/Actors/PickUpBuilders.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

// Checks the pickup parts one at a time, without a bot: pickups are built, then handed to a
// collector, sensor, holder or spawner, and their flags, parents and positions are read back. The
// flags are the shared contract: picked up takes a pickup out of play, a cancel returns it, and
// delivery is final. Tests that need the nav mesh call Floor before they build interest points or
// sample positions; the others run without one.
class PickUpSystemTest : public ::testing::Test {
  protected:
    PickUp& MakePickUp(Vector3 at = Vector3(0)) {
        BuildScope scope;
        GameObject& go = BuildPickUp(nullptr);
        go.transform().SetPosition(at);
        return *go.GetComponent<PickUp>();
    }
    // A size of 20 gives a floor reaching 10 units from the centre on each axis, the limit the
    // position tests use.
    void Floor() {
        BuildScope scope;
        testsupport::BuildFloor(20);
        NavMesh::Bake();
    }
    TestWorld world;
};

TEST_F(PickUpSystemTest, PickUpFlagsThroughItsLife) {
    PickUp& p = MakePickUp();
    auto* collider = p.GetComponent<Collider>();
    // Reached by child index, so the marker must stay the second child of the built pickup.
    GameObject* marker = &p.transform().GetChild(1)->gameObject();
    EXPECT_TRUE(p.IsFree());
    // Set first, so that the cancel and the reset below can be told apart: the cancel leaves it
    // set, the reset clears it.
    p.isAssigned = true;
    p.PickedUp();
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(p.IsFree());
    p.PickedUpCancel();
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(p.IsFree());
    EXPECT_TRUE(p.isAssigned) << "a cancel keeps the bot's choice";
    EXPECT_FALSE(marker->activeSelf()) << "the marker stays hidden";
    p.ResetPickUp();
    EXPECT_FALSE(p.isAssigned);
}

TEST_F(PickUpSystemTest, DeliveriesFillTheGridFromOneBeforeTheCentre) {
    PickUpCollector& collector = BuildSubmitPoint({0, 0, 0});
    world.Step();
    int events = 0;
    PickUpCollector::onCollectedCans += Action([&] { ++events; }, &collector);
    // Taken in the collector's local space, because a delivered pickup becomes its child and is
    // compared by local position.
    const Vector3 centre = collector.centerPoint->localPosition();
    // Column and row, 1.5 units apart. The first row runs from column -1 to 4, and the next starts
    // at column 0. So the first pickup lies at centre.x - 1.5, the sixth at centre.x + 6, and the
    // seventh at centre.x again with z one step (1.5) further on.
    const int cells[7][2] = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
    for (const auto& cell : cells) {
        PickUp& p = MakePickUp();
        collector.ReceivePickUp(p);
        EXPECT_EQ(p.transform().parent(), &collector.transform());
        const Vector3 at = p.transform().localPosition();
        EXPECT_NEAR(at.x, centre.x + 1.5f * static_cast<float>(cell[0]), 1e-4f);
        EXPECT_NEAR(at.z, centre.z + 1.5f * static_cast<float>(cell[1]), 1e-4f);
        EXPECT_TRUE(p.isDelivered);
    }
    EXPECT_EQ(events, 7);
    // A delivered pickup handed over again is not counted twice, and never becomes free again.
    PickUp& again = *collector.pickUps.front();
    collector.ReceivePickUp(again);
    // A cancel normally frees a pickup; after delivery it must not, or a carrier letting go late
    // would put it back in play.
    again.PickedUpCancel();
    EXPECT_EQ(events, 7);
    EXPECT_FALSE(again.IsFree());
}

TEST_F(PickUpSystemTest, SensorReportsFreePickUpsOnlyAfterItsFirstTwoSeconds) {
    GameObject& carrier = GameObject::Create("Carrier");
    // Starts 50 units away, so nothing touches the trigger until the carrier is moved onto the
    // pickups.
    carrier.transform().SetPosition(Vector3(50, 0, 0));
    carrier.AddComponent<SphereCollider>().SetIsTrigger(true);
    NpcSensor& sensor = carrier.AddComponent<NpcSensor>();
    int found = 0;
    sensor.onPickUpFound.AddListener(Action([&] { ++found; }, &carrier));
    PickUp& early = MakePickUp({0, 0, 0});
    PickUp& assigned = MakePickUp({0.5f, 0, 0});
    assigned.isAssigned = true;
    world.Step();
    // Moves in during the inactive time, so both pickups enter before the sensor listens.
    carrier.transform().SetPosition(Vector3(0));
    world.Advance(1.0f);
    EXPECT_EQ(found, 0) << "inactive for two seconds";
    // Brings the total to a little over 2.5 s, past the switch to active. Entries made earlier are
    // not replayed.
    world.Advance(1.5f);
    EXPECT_TRUE(sensor.isActive);
    EXPECT_EQ(found, 0) << "a pickup that entered early is not reported";
    // Appears inside the trigger once the sensor is active, so it counts as a new entry and is the
    // one pickup listed.
    PickUp& late = MakePickUp({-0.5f, 0, 0});
    world.Step();
    world.Step();
    EXPECT_EQ(found, 1);
    ASSERT_EQ(sensor.pickUpList.size(), 1u);
    EXPECT_EQ(sensor.pickUpList[0].get(), &late);
    sensor.RemovePickUp(late);
    EXPECT_TRUE(world.Logged("Pick Up removed PickUp"));
    (void)early;
}

TEST_F(PickUpSystemTest, InterestPointsAreHandedOutInTurnToEveryCaller) {
    Floor();
    {
        BuildScope scope;
        BuildInterestPoints({{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}});
    }
    ASSERT_EQ(InterPoints::points().size(), 3u);
    // Two full rounds of three, which also covers the wrap from the last point to the first.
    const Vector3 expect[] = {{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, -6}, {6, 0, -6}, {6, 0, 6}};
    for (const Vector3& e : expect) {
        const Vector3 got = InterPoints::GetPoint(1.0f);
        // Height is ignored, and the tolerance of 1.5 covers the random offset of the requested
        // radius 1. The points are at least 12 units apart, so a wrong one cannot pass.
        EXPECT_LT(Vec3::Distance(Vector3(got.x, 0, got.z), e), 1.5f);
    }
    // A new set starts at its first point.
    InterPoints::GetPoint(1.0f);
    {
        BuildScope scope;
        BuildInterestPoints({{0, 0, 5}});
    }
    // Six calls made two full rounds and the seventh moved on by one, so a cursor of 0 here comes
    // from the new set and not from wrapping.
    EXPECT_EQ(InterPoints::cursor(), 0);
    EXPECT_LT(Vec3::Distance(InterPoints::GetPoint(0.5f), Vector3(0, 0, 5)), 1.0f);
}

TEST_F(PickUpSystemTest, ReachablePositionsAreAlwaysOnTheMesh) {
    Floor();
    struct Case {
        const char* what;
        Vector3 origin;
        float radius;
    };
    // The edge case can draw points up to 13.5 on an axis, past the floor's limit of 10, and the
    // high one starts 12 units up; both must be brought back to the mesh.
    const Case cases[] = {{"inside", {0, 0, 0}, 3},
                          {"near the edge", {9.5f, 0, 9.5f}, 4},
                          {"far off the floor", {40, 3, 40}, 2},
                          {"high above", {2, 12, 2}, 1},
                          {"no radius", {3, 0.5f, -3}, 0}};
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) {
            // The position is random, so each case is drawn 20 times.
            const Vector3 p = NavMeshUtility::RandomReachablePosition(c.radius, c.origin);
            NavMeshHit hit;
            if (Vec3::Distance(c.origin, Vector3(40, 3, 40)) < 1) {
                // Nothing within the snap distance: the origin itself.
                EXPECT_EQ(p, c.origin) << c.what;
                // This position is off the mesh by design, so the mesh checks below do not apply
                // to it.
                continue;
            }
            ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 0.05f, NavMesh::AllAreas)) << c.what;
            EXPECT_LE(std::fabs(p.x), 10.0f) << c.what;
            EXPECT_LE(std::fabs(p.z), 10.0f) << c.what;
        }
}

TEST_F(PickUpSystemTest, TheSpawnerPlacesTheGoalNumberOfPickUpsOnTheMesh) {
    Floor();
    PickUpSpawner* spawner = nullptr;
    {
        BuildScope scope;
        // A point with no floor near it must not lower the count: all nine pickups still have to
        // land on the mesh.
        BuildInterestPoints({{-5, 0, -5}, {5, 0, 5}, {30, 0, 30}});  // the last one lies off the floor
        SpawnerSettings s;
        s.pickUpsToSpawn = 9;
        s.spawnRadius = 4;
        s.yOffset = 0.4f;
        s.startActive = true;
        spawner = &BuildSpawner(s);
    }
    world.Step();
    EXPECT_TRUE(spawner->isInit);
    const auto pickUps = spawner->GetComponentsInChildren<PickUp>();
    ASSERT_EQ(pickUps.size(), 9u);
    for (std::size_t i = 0; i < pickUps.size(); ++i) {
        // Names are numbered from 0 in child order, here PickUp_0 to PickUp_8.
        EXPECT_EQ(pickUps[i]->gameObject().name, "PickUp_" + std::to_string(i));
        Vector3 p = pickUps[i]->transform().position();
        EXPECT_NEAR(p.y, 0.4f, 0.1f);
        NavMeshHit hit;
        // Takes the 0.4 height offset off again before sampling, since the pickup floats above the
        // mesh: a height of 0.4 becomes 0.
        EXPECT_TRUE(NavMesh::SamplePosition(p - Vector3(0, 0.4f, 0), hit, 0.2f, NavMesh::AllAreas)) << i;
    }
}

TEST_F(PickUpSystemTest, ASpawnerWithoutTemplatesLogsAndPlacesNothing) {
    Floor();
    PickUpSpawner* spawner = nullptr;
    {
        BuildScope scope;
        BuildInterestPoints({{0, 0, 0}});
        SpawnerSettings s;
        s.pickUpsToSpawn = 3;
        s.startActive = true;
        spawner = &BuildSpawner(s);
        // Cleared while the scene is still being built, before the step in which the spawner does
        // its placing.
        spawner->pickUpTemplates.clear();
    }
    world.Step();
    EXPECT_TRUE(spawner->GetComponentsInChildren<PickUp>().empty());
    EXPECT_TRUE(world.Logged("PickUpSpawner PickUpSpawner: 3 pickups to place but no pickup template"));
    // isInit says that the spawner has run, not that it placed anything.
    EXPECT_TRUE(spawner->isInit);
}

TEST_F(PickUpSystemTest, ACarrierDropsOnlyWhatItStillHolds) {
    GameObject& carrier = GameObject::Create("Carrier");
    NpcPickUpHolder& holder = carrier.AddComponent<NpcPickUpHolder>();
    PickUp& carried = MakePickUp();
    PickUp& delivered = MakePickUp();
    holder.HoldPickUp(carried);
    carried.PickedUp();
    holder.HoldPickUp(delivered);
    delivered.PickedUp();
    // The collector takes this pickup while the holder still lists it, so the holder has one entry
    // it no longer carries.
    BuildSubmitPoint({5, 0, 0}).ReceivePickUp(delivered);
    // Returns how many were really dropped: two are listed, one is already delivered, so the
    // result is 1. The list is emptied of both, and the delivered one is not freed.
    EXPECT_EQ(holder.DropAll(), 1);
    EXPECT_TRUE(carried.IsFree());
    EXPECT_FALSE(delivered.IsFree());
    EXPECT_TRUE(holder.pickUps.empty());
}

}  // namespace
