// The seeker's patrol and the zones that hand him a route; the tutorial's warning zone; the alligator that
// chases only while the child stands in water.
#include <gtest/gtest.h>

#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/SeekerBuilder.h"
#include "Scripts/GamePlayScripts/AICharacterMovement.h"
#include "Scripts/GamePlayScripts/AienemyActivate.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/EnemyRestriction.h"
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/PlayerSensor.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

// Tests build their actors inside a BuildScope, step a TestWorld by hand, and then read the
// seeker, the alligator or a zone's counter. The fixture bakes a floor into the nav mesh and puts
// the child at (15, 0, 15), clear of the movers and zones, so contact begins only when a test
// moves the child. Zones and catchers report through static events, which a test either counts
// with its own handler or raises itself to drive the alligator without any water in the world.
class CatchersTest : public ::testing::Test {
  protected:
    CatchersTest() {
        BuildScope scope;
        // The floor has to exist before the bake, because the mesh is made from the geometry
        // present at that moment and the agents built later walk on it.
        testsupport::BuildFloor(40);
        NavMesh::Bake();
        ChildSettings c;
        c.position = {15, 0, 15};
        // No test here raises the end of a warm-up, so the child is built not to wait for one.
        c.waitForWarmUp = false;
        c.withCameraRig = false;
        child = BuildChild(c);
    }
    // Creates one bare waypoint object for each point and keeps the list order, which is the
    // walking order. An empty list gives an empty route.
    std::vector<Ref<Transform>> Route(std::initializer_list<Vector3> points) {
        std::vector<Ref<Transform>> route;
        for (const Vector3& p : points) {
            GameObject& go = GameObject::Create("Waypoint");
            go.transform().SetPosition(p);
            route.emplace_back(&go.transform());
        }
        return route;
    }
    // Members are constructed before the constructor body runs, so the world exists before the
    // floor and the child are created, and it is destroyed after the child's handles.
    TestWorld world;
    ChildParts child;
};

TEST_F(CatchersTest, TheSeekerWalksHisRouteAsAClosedLoop) {
    SeekerParts seeker;
    {
        BuildScope scope;
        SeekerSettings s;
        // The two points are 12 units apart, so at speed 4 one leg takes about 3 s.
        s.route = {{-6, 0, 0}, {6, 0, 0}};
        s.speed = 4;
        seeker = BuildSeeker(s);
    }
    std::vector<int> seen;
    for (int i = 0; i < 60 * 12; ++i) {
        world.Step();
        const int index = seeker.movement->currentWaypointIndex;
        // Only changes are recorded, so the list holds the order of targets and not one entry per
        // step.
        if (seen.empty() || seen.back() != index) seen.push_back(index);
    }
    // Four entries mean three changes of target, so the walk has gone from the last point back to
    // the first at least once. A run of 0, 1, 0, 1 fits (previous + 1) % 2 at each change.
    ASSERT_GE(seen.size(), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 2);
}

TEST_F(CatchersTest, ASeekerWithNoRouteStandsStillWithoutAnError) {
    SeekerParts seeker;
    {
        BuildScope scope;
        seeker = BuildSeeker({});
    }
    world.Advance(2);
    const Vector3 at = seeker.root->transform().position();
    // Height is left out of the distance, so settling onto the floor does not count as walking.
    EXPECT_LT(Vec3::Magnitude(Vector3(at.x, 0, at.z)), 0.05f);
    for (const LogLine& line : world.Logs()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(CatchersTest, AnActivationZoneHandsOverItsRouteWrappedAndSlowsHimWhileTheChildIsInside) {
    SeekerParts seeker;
    AienemyActivate* zone = nullptr;
    {
        BuildScope scope;
        SeekerSettings s;
        s.route = {{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}};
        seeker = BuildSeeker(s);
        GameObject& zoneGo = GameObject::Create("Zone");
        zoneGo.transform().SetPosition(Vector3(15, 0.5f, 0));
        auto& box = zoneGo.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        // Centred on (15, 0.5, 0), the box covers x 13 to 17 and z -2 to 2. The child starts
        // outside it at z 15.
        box.SetSize({4, 1, 4});
        zone = &zoneGo.AddComponent<AienemyActivate>();
        zone->aICharacterMovement = seeker.movement;
    }
    zone->wayPoints = Route({{0, 0, 10}, {0, 0, -10}});
    // One step with the child still outside makes the later move a real enter.
    world.Step();
    // Index 3 is valid for the four-point patrol but past the end of the zone's two-point route,
    // so the handover has to bring it back to 0 or 1.
    seeker.movement->currentWaypointIndex = 3;
    child.root->transform().SetPosition(Vector3(15, 0, 0));
    world.Step();
    world.Step();
    EXPECT_EQ(seeker.movement->waypoints.size(), 2u);
    EXPECT_LT(seeker.movement->currentWaypointIndex, 2) << "wrapped into the shorter route";
    auto* agent = seeker.root->GetComponent<NavMeshAgent>();
    auto* anim = seeker.root->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(agent->speed, 0.7f);
    EXPECT_FLOAT_EQ(anim->speed, 0.7f);
    child.root->transform().SetPosition(Vector3(-15, 0, -15));
    world.Step();
    world.Step();
    EXPECT_FLOAT_EQ(agent->speed, 1.0f);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
}

TEST_F(CatchersTest, TheWarningZoneAnnouncesTheChildOnly) {
    int reached = 0;
    // The event is static and the lambda holds the local counter by reference, so this handler
    // must not run after the test returns.
    EnemyRestriction::onTriggerWithSphere += Action([&] { ++reached; }, child.root);
    {
        BuildScope scope;
        GameObject& zone = GameObject::Create("Warning");
        zone.transform().SetPosition(Vector3(0, 0.5f, 0));
        auto& box = zone.AddComponent<SphereCollider>();
        box.SetIsTrigger(true);
        box.SetRadius(1.5f);
        zone.AddComponent<EnemyRestriction>();
        GameObject& other = GameObject::Create("Crate");
        // The crate sits 0.5 from the centre of a sphere of radius 1.5, so it overlaps from the
        // start. A count of 0 therefore means it was ignored, not that it was missed.
        other.transform().SetPosition(Vector3(0.5f, 0.5f, 0));
        other.AddComponent<BoxCollider>().SetIsTrigger(true);
    }
    world.Step();
    world.Step();
    EXPECT_EQ(reached, 0);
    child.root->transform().SetPosition(Vector3(0, 0, 0));
    world.Step();
    world.Step();
    // The child is inside for two steps but is announced once, on entering.
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(world.Logged("Triggered"));
}

class AlligatorTest : public CatchersTest {
  protected:
    // Builds the alligator far from the child with its trigger volume switched off. The movement
    // component is not handed the agent or the collider, so it has to find both on its own object.
    AligatorMovement& Alligator(std::vector<Ref<Transform>> route) {
        BuildScope scope;
        GameObject& go = GameObject::Create("Alligator");
        go.transform().SetPosition(Vector3(-10, 0, -10));
        auto& agent = go.AddComponent<NavMeshAgent>();
        // The chase raises this to 3.5, and leaving the water must bring back exactly this value.
        agent.speed = 2;
        agent.stoppingDistance = 0.5f;
        auto& volume = go.AddComponent<SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(1.0f);
        volume.SetEnabled(false);
        auto& a = go.AddComponent<AligatorMovement>();
        a.waypoints = std::move(route);
        a.playerTransform = &child.root->transform();
        return a;
    }
};

TEST_F(AlligatorTest, ChasesOnlyWhileTheChildIsInWaterAndCatchesOnTouch) {
    AligatorMovement& gator = Alligator(Route({{-10, 0, -10}, {-10, 0, 10}}));
    int caught = 0;
    AligatorMovement::onTriggerPlayer += Action([&] { ++caught; }, child.root);
    world.Step();
    EXPECT_FALSE(gator.ownCollider->enabled());
    // The checks follow with no step between, so the chase has to be set up inside Raise itself.
    PlayerTriggerwater::onPlayerTriggerWater.Raise();
    PlayerTriggerwater::onPlayerTriggerWater.Raise();  // repeats only set the chase again
    EXPECT_TRUE(gator.isPlayerTriggerWithWater);
    EXPECT_TRUE(gator.ownCollider->enabled());
    EXPECT_FLOAT_EQ(gator.navMeshAgent->speed, 3.5f);
    PlayerTriggerwater::onPlayerTriggerWaterExit.Raise();
    EXPECT_FALSE(gator.ownCollider->enabled());
    EXPECT_FLOAT_EQ(gator.navMeshAgent->speed, 2.0f);
    // The child in water next to it: caught once, its sensor switched off until a revival.
    PlayerTriggerwater::onPlayerTriggerWater.Raise();
    child.root->transform().SetPosition(gator.transform().position());
    world.Step();
    world.Step();
    EXPECT_EQ(caught, 1);
    EXPECT_TRUE(world.Logged("Triggered With Player"));
    EXPECT_FALSE(child.sensor->coolider->enabled());
    // The child is still on top of the alligator for this second; the switched-off sensor is what
    // keeps the count at 1.
    world.Advance(1);
    EXPECT_EQ(caught, 1);
    YourSurvivalScript::onPlayerSurvived.Raise();
    EXPECT_FALSE(gator.isPlayerTriggerWithWater);
    EXPECT_TRUE(child.sensor->coolider->enabled());
}

TEST_F(AlligatorTest, AnAlligatorWithoutARouteSaysSoOnceAndStaysPut) {
    AligatorMovement& gator = Alligator({});
    world.Advance(2);
    // Two seconds cover many updates, so a count of 1 shows that the message is not repeated on
    // each of them.
    EXPECT_EQ(world.CountLogged("No waypoints assigned to AICharacterMover."), 1);
    EXPECT_LT(Vec3::Distance(gator.transform().position(), Vector3(-10, 0, -10)), 0.1f);
}

}  // namespace
