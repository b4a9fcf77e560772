// Agents walking the real engine loop: reaching goals round walls, distances, stopping, unreachable
// goals, stops, deactivation and destruction mid-path, rebakes, turning, and the patterns the game's
// characters are written with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace platform;
using namespace navtest;

namespace {

// x from -10 to 6 at z = 0: going from z < 0 to z > 0 means walking round its end at x = 6.
void WallWithGapAtEast() {
    // On the 20 m wide floors it is used with, the wall starts at the west edge, x = -10, so the 4
    // m from x = 6 to the east edge is the one way through.
    Obstacle("Wall", Vector3(-2, 0, 0), Vector3(16, 2, 0.4f));
}

// The band is half the wall's thickness, 0.2, plus 0.45, so |z| < 0.65. That is a little less than
// the 0.5 m margin the bake leaves, so an agent hugging the mesh edge at |z| = 0.7 does not count
// as crossing. Points with x of 6 or more are excluded because passing the wall's end there is
// right.
bool InsideWallMargin(const Vector3& p) {
    return p.x < 6.0f && std::abs(p.z) < 0.2f + 0.45f;
}

class NavMeshAgentTest : public NavTest {};

TEST_F(NavMeshAgentTest, ReachesADestinationRoundAWallWithoutCuttingThroughIt) {
    Floor(20, 20);
    WallWithGapAtEast();
    NavMesh::Bake();
    auto& agent = Agent("Walker", {-5, 0, -5});
    const Vector3 goal{-5, 0, 5};
    ASSERT_TRUE(agent.SetDestination(goal));
    // SetDestination only queues the request; the path is there after a later tick.
    EXPECT_TRUE(agent.pathPending());

    float widest = -100;
    bool crossed = false;
    // The predicate does two jobs: it decides when to stop and it samples the walk. crossed
    // latches, so one bad position anywhere on the way fails the test even if the agent arrives
    // properly.
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            widest = std::max(widest, p.x);
            crossed = crossed || InsideWallMargin(p);
            return agent.remainingDistance() == 0 && !agent.pathPending();
        },
        20);
    ASSERT_TRUE(arrived) << "stuck at " << agent.transform().position().x << ","
                         << agent.transform().position().z;
    EXPECT_FALSE(crossed);
    // The wall ends at x = 6 and the bake's margin moves the walkable edge to about 6.5; 6.3
    // leaves room for the mesh's coarseness.
    EXPECT_GT(widest, 6.3f) << "went round the wall's end";
    EXPECT_NEAR(Flat(agent.transform().position(), goal), 0, 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.1f);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    // An agent without a path also reports a remaining distance of 0, so hasPath is what tells
    // "arrived" from "never had a path".
    EXPECT_TRUE(agent.hasPath()) << "an arrived agent keeps its path";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, RemainingDistanceIsUnknownWhilePendingThenShrinksAlongThePath) {
    Floor(20, 20);
    WallWithGapAtEast();
    NavMesh::Bake();
    auto& agent = Agent("Walker", {-5, 0, -5});
    EXPECT_EQ(agent.remainingDistance(), 0) << "no path yet";
    EXPECT_FALSE(agent.hasPath());

    agent.SetDestination({-5, 0, 5});
    // Infinity while pending keeps a check such as "remaining <= stopping distance" from passing
    // before the path is known.
    EXPECT_EQ(agent.remainingDistance(), Mathf::Infinity);
    engine.Tick(kFrame);
    NavMeshPath planned;
    // A separate query between the same end points gives the length to compare with. The agent may
    // already have moved during the tick, hence the 0.4 m tolerance below.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, planned));
    float previous = agent.remainingDistance();
    EXPECT_NEAR(previous, planned.Length(), 0.4f) << "the distance along the path, not the straight line";
    // The straight line is 10 m. Round the wall's end it is about 12.3 m to (6.5, -0.7), 1.4 m
    // past the wall and 12.3 m back, some 26 m in all.
    EXPECT_GT(previous, 20.0f);

    int frames = 0;
    // The frame cap turns a stuck agent into a failure of the zero check after the loop instead of
    // an endless test.
    while (agent.remainingDistance() > 0 && frames++ < 1000) {
        engine.Tick(kFrame);
        const float now = agent.remainingDistance();
        ASSERT_LE(now, previous + 1e-3f) << "frame " << frames;
        previous = now;
    }
    EXPECT_EQ(agent.remainingDistance(), 0);
    // Distance covered matches the time taken at 3.5 m/s (plus speeding up and braking).
    EXPECT_NEAR(frames * kFrame, planned.Length() / agent.speed, 1.2f);
}

// Walls with their gaps on alternate sides: a path with more corners than an agent steers by at a time.
TEST_F(NavMeshAgentTest, RemainingDistanceFollowsThePathThroughEveryCornerAsItChanges) {
    // The loop puts walls at z = -7.5, -2.5, 2.5 and 7.5. Those with even i span x -12 to 6 and
    // those with odd i span -6 to 12, so on this floor, x -12 to 12, the 6 m gaps alternate
    // between east and west.
    Floor(24, 30);
    for (int i = 0; i < 4; ++i)
        Obstacle("Wall" + std::to_string(i), Vector3(i % 2 ? 3 : -3, 0, -7.5f + 5 * i), Vector3(18, 2, 0.4f));
    NavMesh::Bake();
    auto& agent = Agent("Walker", {0, 0, -13});
    ASSERT_TRUE(agent.SetDestination({0, 0, 13}));
    engine.Tick(kFrame);
    // A turn on both sides of four wall ends plus the start and the goal would give 10 corners; 8
    // allows for a few that merge.
    ASSERT_GE(agent.path().corners.size(), 8u) << "the zigzag has many corners";

    // Checked every frame against the corners found afresh from where the agent is; halfway the agent is
    // sent back, which replaces the whole path.
    bool turnedBack = false;
    int frames = 0;
    while (frames++ < 2000) {
        const float left = agent.remainingDistance();
        // The loop cannot end here on the way out, because the agent is sent back as soon as z
        // passes 0, long before the goal at z = 13. The break therefore belongs to the return leg,
        // which the checks after the loop confirm.
        if (left <= 0.5f) break;
        // Compares the reported distance with the sum over the path's present corners, so a value
        // that is merely counted down from the first plan would drift and fail.
        ASSERT_NEAR(left, agent.path().Length(), 1e-3f) << "frame " << frames;
        if (!turnedBack && agent.transform().position().z > 0) {
            turnedBack = true;
            ASSERT_TRUE(agent.SetDestination({0, 0, -13}));
            // This tick has to come before the next comparison: while the new path is pending the
            // distance is Infinity, which would pass the check below for the wrong reason and fail
            // the one above.
            engine.Tick(kFrame);
            // From z near 0 the straight way to z = -13 is about 13 m, so more than 15 m shows
            // that the path winds through the gaps.
            ASSERT_GT(agent.remainingDistance(), 15.0f) << "the new path goes back through the walls";
            continue;
        }
        engine.Tick(kFrame);
    }
    EXPECT_TRUE(turnedBack);
    EXPECT_LT(frames, 2000) << "arrived back";
    EXPECT_LT(agent.transform().position().z, -10.0f);
}

// One row of the stopping test: a label for the failure trace and the two agent settings that
// decide where and how it halts.
struct StopCase {
    const char* what;
    float stoppingDistance;
    bool autoBraking;
};

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistanceBrakingWhenAutoBraking) {
    const StopCase cases[] = {
        {"exact, braking", 0, true},
        {"two metres short, braking", 2, true},
        {"two metres short, full speed", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Current();  // one engine for the test; each case builds its own floor and agent
        // Clears what the previous case built. The tick after it gives the destroys a frame to
        // take effect, so the old floor and agent are out of the way before the next bake.
        for (auto* go : FindObjectsOfType<Transform>()) Destroy(&go->gameObject());
        engine.Tick(kFrame);
        Floor(30, 10);
        NavMesh::Bake();
        auto& agent = Agent("Walker", {-12, 0, 0});
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        const Vector3 goal{10, 0, 0};
        agent.SetDestination(goal);

        // -1 means "not sampled yet", which no real speed can be, so the predicate keeps the first
        // speed seen within 0.3 m of the stop and not a later, lower one.
        float speedNearTheStop = -1;
        const bool stopped = RunUntil(
            [&] {
                const float left = agent.remainingDistance();
                if (speedNearTheStop < 0 && left <= c.stoppingDistance + 0.3f)
                    speedNearTheStop = glm::length(agent.velocity());
                return left <= c.stoppingDistance;
            },
            15);
        ASSERT_TRUE(stopped);
        // With a stopping distance of 2 and the goal at x = 10 the agent must stand at x = 8, with
        // or without braking.
        EXPECT_NEAR(Flat(agent.transform().position(), goal), c.stoppingDistance, 0.01f);
        if (c.autoBraking) {
            // Braking at 8 m/s² to a halt 0.3 m ahead means a speed of about sqrt(2 * 8 * 0.3) =
            // 2.2 m/s, well under the full 3.5.
            EXPECT_LT(speedNearTheStop, 2.6f) << "slowing down before the stop";
        } else {
            EXPECT_NEAR(speedNearTheStop, agent.speed, 0.05f) << "full speed up to the stop";
        }
        // Taken after the stop and compared exactly, so even a slow creep towards the goal would
        // show.
        const Vector3 at = agent.transform().position();
        Run(1);
        EXPECT_EQ(agent.velocity(), Vector3(0));
        EXPECT_EQ(agent.transform().position(), at) << "stays stopped";
        EXPECT_LE(agent.remainingDistance(), c.stoppingDistance);
        EXPECT_TRUE(agent.hasPath());
    }
}

// One goal that cannot be reached as given, with the status its path should end in and how far off
// the agent should finish.
struct UnreachableCase {
    const char* what;
    Vector3 goal;
    // Complete when the goal has no mesh of its own and is moved to a reachable point before
    // planning; partial when it lies on mesh that no path leads to.
    NavMeshPathStatus status;
    float endFromGoal;  // flat distance of the nearest reachable point
};

TEST_F(NavMeshAgentTest, UnreachableDestinationIsReplacedByTheNearestReachablePoint) {
    Floor(20, 20);
    Obstacle("Crate", Vector3(5, 0, 0), Vector3(2, 2, 2));
    // A pen round (-5, 0, 5): its inside is mesh nobody outside reaches.
    Obstacle("PenN", Vector3(-5, 0, 7.2f), Vector3(4.8f, 2, 0.4f));
    // The inner faces enclose 4 x 4 m, x -7 to -3 and z 3 to 7. The walls are 4.8 m long, so they
    // meet at the corners and leave no gap.
    Obstacle("PenS", Vector3(-5, 0, 2.8f), Vector3(4.8f, 2, 0.4f));
    Obstacle("PenE", Vector3(-2.8f, 0, 5), Vector3(0.4f, 2, 4.8f));
    Obstacle("PenW", Vector3(-7.2f, 0, 5), Vector3(0.4f, 2, 4.8f));
    NavMesh::Bake();

    // The distances come from the 0.5 m margin. The crate's face at x = 6 gives mesh from 6.5,
    // which is 1.2 from 5.3. The floor's edge at 10 gives 9.5, which is 4.5 from 14. The pen's
    // south face at z = 2.6 gives 2.1, which is 2.9 from its centre at z = 5.
    const UnreachableCase cases[] = {
        {"inside an obstacle", {5.3f, 1, 0}, NavMeshPathStatus::PathComplete, 1.2f},
        {"off the mesh", {14, 0, -3}, NavMeshPathStatus::PathComplete, 4.5f},
        {"inside a closed pen", {-5, 0, 5}, NavMeshPathStatus::PathPartial, 2.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases start from the same spot, so the agent is destroyed at the end of its case to
        // keep it from standing in the next one's way.
        auto& agent = Agent(c.what, {-5, 0, -5});
        ASSERT_TRUE(agent.SetDestination(c.goal));
        ASSERT_TRUE(RunUntil([&] { return !agent.pathPending() && agent.remainingDistance() == 0; }, 15));
        EXPECT_EQ(agent.pathStatus(), c.status);
        EXPECT_NEAR(Flat(agent.transform().position(), c.goal), c.endFromGoal, 0.25f);
        // The path's end is the replacement point where the agent really stops, not the goal that
        // was asked for.
        EXPECT_NEAR(Flat(agent.pathEndPosition(), agent.transform().position()), 0, 0.01f);
        Destroy(&agent.gameObject());
    }
}

TEST_F(NavMeshAgentTest, DestinationWithNoMeshNearbyOrAnAgentOffTheMeshIsRefused) {
    Floor(10, 10);
    NavMesh::Bake();
    auto& agent = Agent("Walker", {0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({500, 0, 0})) << "nothing within reach of the target";
    // A refused call leaves nothing half done: no path and no pending request for callers to wait
    // on.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());

    auto& floating = Agent("Floating", {0, 30, 0});
    EXPECT_FALSE(floating.isOnNavMesh());
    EXPECT_TRUE(Debug::WasLogged("NavMeshAgent on 'Floating': too far from the nav mesh to be placed on it"));
    EXPECT_FALSE(floating.SetDestination({2, 0, 2}));
    // The repeat is deliberate: both calls are refused, but the count below expects a single log
    // line for them.
    EXPECT_FALSE(floating.SetDestination({2, 0, 2}));
    EXPECT_EQ(Debug::CountLogged("NavMeshAgent on 'Floating': SetDestination needs the agent on a nav mesh"),
              1)
        << "once, not every frame a patrol retries";
    Run(0.2f);
    EXPECT_EQ(floating.transform().position(), Vector3(0, 30, 0)) << "left alone, not dragged onto the mesh";
    // Warp works for an agent that was never placed, so it is the way back from a bad spawn
    // position.
    EXPECT_TRUE(floating.Warp({2, 0, 2}));
    EXPECT_TRUE(floating.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, IsStoppedHaltsAtOnceKeepsThePathAndResumes) {
    Floor(30, 10);
    NavMesh::Bake();
    auto& agent = Agent("Walker", {-12, 0, 0});
    agent.SetDestination({12, 0, 0});
    Run(1);
    ASSERT_GT(glm::length(agent.velocity()), 2.0f);
    // The goal lies straight along +x, so the whole speed shows up in x.
    EXPECT_NEAR(agent.desiredVelocity().x, agent.speed, 1e-3f);
    // The steering target is the next corner; with nothing in the way that is the goal itself.
    EXPECT_NEAR(agent.steeringTarget().x, 12, 1e-3f);

    agent.SetIsStopped(true);
    engine.Tick(kFrame);
    // One tick is enough: stopping this way skips the braking that ResetPath goes through further
    // down.
    EXPECT_EQ(agent.velocity(), Vector3(0));
    EXPECT_EQ(agent.desiredVelocity(), Vector3(0));
    const Vector3 at = agent.transform().position();
    const float left = agent.remainingDistance();
    Run(1);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), left);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.isStopped());

    agent.SetIsStopped(false);
    // No new SetDestination here: the path kept during the stop is simply taken up again.
    ASSERT_TRUE(RunUntil([&] { return agent.remainingDistance() == 0; }, 10));
    EXPECT_NEAR(agent.transform().position().x, 12, 0.01f);

    // ResetPath drops the path; the agent coasts to a halt at its acceleration.
    agent.SetDestination({-12, 0, 0});
    Run(1);
    const float resetAt = agent.transform().position().x;
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    // The distance reads 0 just as on arrival, so after ResetPath only hasPath tells the two
    // apart.
    EXPECT_EQ(agent.remainingDistance(), 0);
    Run(1);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    // The agent was walking towards -x, so the start minus the end is positive.
    const float coasted = resetAt - agent.transform().position().x;
    EXPECT_GT(coasted, 0.3f);
    EXPECT_LT(coasted, 1.0f) << "about v*v / (2 a) = 0.77 m";
}

TEST_F(NavMeshAgentTest, AgentsDeactivatedDisabledOrDestroyedMidPathLeaveTheOthersWalking) {
    Floor(30, 30);
    NavMesh::Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        // The lanes run along z = -6, -2, 2 and 6, 4 m apart, so the agents do not get in each
        // other's way and a disturbance would have to come from the removals.
        agents.push_back(&Agent("A" + std::to_string(i), {-12, 0, -6.0f + 4 * i}));
        agents.back()->SetDestination({12, 0, -6.0f + 4 * i});
    }
    Run(1);
    auto& deactivated = *agents[0];
    auto& disabled = *agents[1];
    deactivated.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    // The pointer in agents[2] must not be followed from here on; the rest of the test uses
    // entries 0, 1 and 3.
    Destroy(&agents[2]->gameObject());
    const Vector3 parked = deactivated.transform().position();
    Run(0.5f);
    EXPECT_EQ(deactivated.transform().position(), parked);
    // Disabling drops the path at once, and a disabled agent refuses new destinations with a log
    // line instead of keeping them for later.
    EXPECT_FALSE(disabled.hasPath());
    EXPECT_FALSE(disabled.SetDestination({0, 0, 0}));
    EXPECT_TRUE(Debug::WasLogged("NavMeshAgent on 'A1': SetDestination needs an active and enabled agent"));

    ASSERT_TRUE(RunUntil([&] { return agents[3]->remainingDistance() == 0; }, 10)) << "the survivor arrives";

    // Back on: on the mesh where it stands, its old path gone, ready for a new one.
    deactivated.gameObject().SetActive(true);
    EXPECT_TRUE(deactivated.isOnNavMesh());
    EXPECT_FALSE(deactivated.hasPath());
    EXPECT_NEAR(Flat(deactivated.transform().position(), parked), 0, 1e-3f);
    ASSERT_TRUE(deactivated.SetDestination({0, 0, 10}));
    ASSERT_TRUE(RunUntil([&] { return deactivated.remainingDistance() == 0; }, 10));
}

TEST_F(NavMeshAgentTest, RebakeMidPathKeepsAgentsWalkingRoundTheNewGeometry) {
    Floor(20, 20);
    NavMesh::Bake();
    auto& agent = Agent("Walker", {-5, 0, -5});
    const Vector3 goal{-5, 0, 5};
    agent.SetDestination(goal);
    Run(0.5f);
    // Guards the setup: the agent must still be south of the wall's margin, z = -0.7, when the
    // wall appears, or there would be nothing to walk round.
    ASSERT_LT(agent.transform().position().z, -2.5f);

    WallWithGapAtEast();
    ASSERT_TRUE(NavMesh::Bake());
    // The bake itself makes the agent plan again towards the destination it already had; no one
    // calls SetDestination a second time.
    EXPECT_TRUE(agent.pathPending()) << "planned again on the new mesh";
    bool crossed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            crossed = crossed || InsideWallMargin(agent.transform().position());
            return !agent.pathPending() && agent.remainingDistance() == 0;
        },
        20));
    EXPECT_FALSE(crossed);
    EXPECT_NEAR(Flat(agent.transform().position(), goal), 0, 0.01f);

    // Removing the mesh takes agents off it; they stay put.
    NavMesh::RemoveAllNavMeshData();
    const Vector3 at = agent.transform().position();
    Run(0.2f);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), at);
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsMotionAtAngularSpeed) {
    Floor(20, 20);
    NavMesh::Bake();
    auto& agent = Agent("Walker", {0, 0, 0});
    agent.transform().SetEulerAngles({0, 0, 0});  // facing +z
    agent.angularSpeed = 90;
    agent.SetDestination({0, 0, -8});  // straight behind
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    const float turned = Vec3::Angle(agent.transform().forward(), Vec3::forward);
    EXPECT_GT(turned, 0.5f);
    // Two frames at 90 degrees a second are the upper limit, so an agent that snaps round to its
    // new heading fails here.
    EXPECT_LE(turned, 90 * 2 * kFrame + 0.01f);
    // The half turn from +z to -z takes 2 s at 90 degrees a second. The dot product above 0.999
    // below means within about 2.6 degrees of straight back.
    Run(2.5f);
    EXPECT_GT(glm::dot(agent.transform().forward(), Vec3::back), 0.999f);

    agent.updateRotation = false;
    // This goal lies towards +x, a quarter turn away, so with rotation still on the facing would
    // change visibly.
    agent.SetDestination({8, 0, -8});
    Run(1);
    EXPECT_GT(glm::dot(agent.transform().forward(), Vec3::back), 0.999f) << "left as it was";
}

TEST_F(NavMeshAgentTest, BaseOffsetWarpOutsideMovesAndUpdatePosition) {
    Floor(20, 20);
    NavMesh::Bake();
    auto& agent = Agent("Walker", {0, 1, 0});
    agent.baseOffset = 1;
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 1, 0.1f);
    // nextPosition includes the base offset, so it compares directly with the object's position.
    EXPECT_NEAR(agent.nextPosition().y, 1, 0.1f);

    // Game code moving the object moves the agent, kept on the mesh.
    agent.transform().SetPosition({2, 1.5f, 2});
    engine.Tick(kFrame);
    EXPECT_NEAR(Flat(agent.transform().position(), {2, 0, 2}), 0, 0.01f);
    // The height of 1.5 set by hand is replaced by the mesh height plus the base offset, 0 + 1.
    EXPECT_NEAR(agent.transform().position().y, 1, 0.1f);
    agent.transform().SetPosition({12, 1, 0});  // past the floor's edge
    engine.Tick(kFrame);
    // The floor ends at x = 10 and the bake's margin takes off 0.5 m, so the agent is pulled back
    // to about 9.5.
    EXPECT_NEAR(agent.transform().position().x, 9.5f, 0.25f);

    // Move slides over the mesh and stops at its edge.
    const float edge = agent.nextPosition().x;
    // Move takes effect within the call: the checks that follow read the new place without a tick
    // in between.
    agent.Move({-3, 0, 0});
    EXPECT_NEAR(agent.nextPosition().x, edge - 3, 0.01f);
    // From about 6.5 this asks for 16.5, and the mesh's edge cuts it short at 9.5.
    agent.Move({10, 0, 0});
    EXPECT_NEAR(agent.nextPosition().x, 9.5f, 0.25f);
    EXPECT_NEAR(agent.transform().position().x, agent.nextPosition().x, 1e-4f);

    // Warp keeps the destination and plans from the new place.
    agent.SetDestination({-8, 0, 0});
    Run(0.2f);
    ASSERT_TRUE(agent.Warp({0, 1, 8}));
    EXPECT_NEAR(Flat(agent.transform().position(), {0, 0, 8}), 0, 0.01f);
    // The warp alone starts the new planning; the destination set before it still stands.
    EXPECT_TRUE(agent.pathPending());
    ASSERT_TRUE(RunUntil([&] { return agent.remainingDistance() == 0; }, 10));
    EXPECT_NEAR(Flat(agent.transform().position(), {-8, 0, 0}), 0, 0.01f);

    // Without updatePosition the agent simulates and the object stays where game code puts it.
    agent.updatePosition = false;
    agent.SetDestination({-8, 0, 6});
    Run(1);
    EXPECT_NEAR(Flat(agent.transform().position(), {-8, 0, 0}), 0, 0.01f);
    // The agent's own position has gone on from z = 0 towards 6 while the object stayed behind.
    // Code that turns updatePosition off has to read nextPosition to follow it.
    EXPECT_GT(agent.nextPosition().z, 2.0f);
}

TEST_F(NavMeshAgentTest, AgentsCrossingHeadOnPassEachOther) {
    Floor(20, 20);
    NavMesh::Bake();
    auto& a = Agent("A", {-8, 0, 0});
    // The 0.1 m offset keeps the meeting from being perfectly symmetric.
    auto& b = Agent("B", {8, 0, 0.1f});
    a.SetDestination({8, 0, 0});
    b.SetDestination({-8, 0, 0});
    float closest = 100;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The two goals are the swapped starting places, 16 m apart, so the smallest distance
            // is the one at which they pass.
            closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
            return a.remainingDistance() == 0 && b.remainingDistance() == 0;
        },
        15));
    EXPECT_GT(closest, 0.8f) << "they keep about two radii apart";
}

// The patrol the seeker and the alligator are written with: next waypoint once the remaining distance
// is within the stopping distance and no path is being computed.
class Patrol : public Behaviour {
  public:
    std::vector<Vector3> waypoints;
    // Indices of the waypoints reached, in order of arrival; the tests read this to check the
    // route.
    std::vector<int> visits;
    // Already moved on when a waypoint is handed to the agent, so it is one ahead of the waypoint
    // being walked to.
    int next = 0;
    NavMeshAgent* agent = nullptr;
    void Start() override {
        agent = GetComponent<NavMeshAgent>();
        GoNext();
    }
    void Update() override {
        // An agent without a path reports 0 and passes this check too. If a destination is
        // refused, the next frame therefore tries again, with the waypoint after it.
        if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) GoNext();
    }
    void GoNext() {
        // Without this an empty list would be indexed and would divide by zero in the modulo.
        if (waypoints.empty()) return;
        // On the first call there is no path and so no arrival to record. Later the waypoint just
        // reached is the one before next; adding the size first keeps the wrap non-negative. With
        // 3 waypoints, next = 0 gives (0 + 3 - 1) % 3 = 2.
        if (agent->hasPath())
            visits.push_back((next + static_cast<int>(waypoints.size()) - 1) % waypoints.size());
        agent->SetDestination(waypoints[next]);
        next = (next + 1) % static_cast<int>(waypoints.size());
    }
};

TEST_F(NavMeshAgentTest, PatrolLoopsItsWaypointsInOrder) {
    for (float stop : {0.0f, 1.0f}) {
        SCOPED_TRACE(stop);
        Floor(20, 20);
        WallWithGapAtEast();
        NavMesh::Bake();
        auto& agent = Agent("Seeker", {-5, 0, -5});
        agent.stoppingDistance = stop;
        auto& patrol = agent.gameObject().AddComponent<Patrol>();
        // The first waypoint is where the agent already stands, so index 0 is recorded almost at
        // once and the walk proper begins with index 1.
        patrol.waypoints = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
        Run(30);
        // Four visits show that the patrol wraps round to index 0. A lap is roughly 26 + 10 + 18 =
        // 54 m, about 16 s at 3.5 m/s.
        ASSERT_GE(patrol.visits.size(), 4u);
        for (std::size_t i = 0; i < patrol.visits.size(); ++i) EXPECT_EQ(patrol.visits[i], int(i % 3));
        for (auto* go : FindObjectsOfType<Transform>()) Destroy(&go->gameObject());
        engine.Tick(kFrame);
    }
}

TEST_F(NavMeshAgentTest, BotStyleOnPointCheckHoldsWhileStoppedAtTheTarget) {
    // The bots stop (isStopped, speed 0) once remainingDistance < radius with a path, then wait there.
    Floor(20, 20);
    NavMesh::Bake();
    auto& agent = Agent("Bot", {-6, 0, 0});
    agent.SetDestination({6, 0, 3});
    // Without hasPath an idle agent would count as being on the point, since its remaining
    // distance is 0.
    auto onPoint = [&] { return agent.remainingDistance() < agent.radius && agent.hasPath(); };
    ASSERT_TRUE(RunUntil(onPoint, 10));
    agent.SetIsStopped(true);
    agent.speed = 0;
    Run(1);
    EXPECT_TRUE(onPoint());
    agent.SetIsStopped(false);
    agent.speed = 3.5f;
    agent.SetDestination({-6, 0, -3});
    engine.Tick(kFrame);
    // The new path is about 13.4 m long, so the check has to let go as soon as it is planned.
    EXPECT_FALSE(onPoint());
}

TEST_F(NavMeshAgentTest, AgentsOfABuiltSceneWalkFromTheirFirstFrame) {
    // One builder bakes at its end, the other forgets: both scenes' patrols walk.
    for (bool bake : {true, false}) {
        SCOPED_TRACE(bake ? "baked by the builder" : "baked on first need");
        const std::string name = bake ? "Baked" : "Unbaked";
        // bake is captured by value, so the builder holds its own copy whenever the scene is
        // loaded.
        SceneManager::RegisterScene(name, [bake] {
            // The agent is created before there is any floor or mesh, so it has to be placed
            // later, once the mesh exists.
            auto& agent = Agent("Seeker", {-5, 0, -5});
            agent.gameObject().AddComponent<Patrol>().waypoints = {{5, 0, -5}, {5, 0, 5}};
            Floor(20, 20);
            WallWithGapAtEast();
            if (bake) NavMesh::Bake();
        });
        engine.LoadSceneNow(name);
        // The two legs are 10 m and, round the wall's end, about 10.5 m, which takes some 6 s at
        // 3.5 m/s.
        Run(8);
        auto* patrol = FindObjectOfType<Patrol>();
        ASSERT_NE(patrol, nullptr);
        EXPECT_GE(patrol->visits.size(), 2u);
        // The size check above does not end the test, so at() makes a short list throw instead of
        // being read past its end.
        EXPECT_EQ(patrol->visits.at(0), 0);
        EXPECT_EQ(patrol->visits.at(1), 1);
    }
}

TEST_F(NavMeshAgentTest, MoreAgentsThanTheCrowdFirstHoldsAllArrive) {
    Floor(40, 40);
    NavMesh::Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        agents.push_back(&Agent("L" + std::to_string(i), {-15, 0, -18.0f + 4 * i}));
        agents.back()->SetDestination({15, 0, -18.0f + 4 * i});
    }
    Run(1);  // the first ones are walking when more join and the crowd grows
    for (int i = 0; i < 10; ++i) {
        // These lanes lie 2 m to the side of the first group's and are walked the other way, so
        // the two groups pass between each other.
        agents.push_back(&Agent("R" + std::to_string(i), {15, 0, -16.0f + 4 * i}));
        agents.back()->SetDestination({-15, 0, -16.0f + 4 * i});
    }
    auto allThere = [&] {
        for (auto* a : agents)
            if (a->pathPending() || a->remainingDistance() > 0) return false;
        return true;
    };
    ASSERT_TRUE(RunUntil(allThere, 30));
    // Compared with each agent's own destination, not with the numbers above: the last lane of the
    // second group is at z = -16 + 36 = 20, on the floor's edge and outside the walkable 19.5.
    for (auto* a : agents)
        EXPECT_NEAR(Flat(a->transform().position(), a->destination()), 0, 0.01f) << a->name();
}

TEST_F(NavMeshAgentTest, AreaMaskKeepsAnAgentOnItsOwnGround) {
    // A water channel (area 3) across the floor; a swimmer limited to it chases a point on land.
    Floor(20, 20);
    Box("Water", Vector3(0, -0.04f, 0), Vector3(20, 0.1f, 4), 3);
    NavMesh::Bake();
    auto& swimmer = Agent("Alligator", {-6, 0, 0});
    // Bit 3 alone: the floor's area is left out, both for planning and for choosing the point
    // nearest the goal.
    swimmer.areaMask = 1 << 3;
    ASSERT_TRUE(swimmer.SetDestination({6, 0, 7}));
    float widest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            widest = std::max(widest, std::abs(swimmer.transform().position().z));
            return !swimmer.pathPending() && swimmer.remainingDistance() == 0;
        },
        10));
    // The water spans z -2 to 2. The mesh runs right up to the bank, since the 0.5 m margin
    // applies at walls and outer edges and not where two areas meet.
    EXPECT_LE(widest, 2.05f) << "never left the water";
    EXPECT_NEAR(swimmer.transform().position().x, 6, 0.25f);
    EXPECT_NEAR(swimmer.transform().position().z, 2, 0.3f) << "at the bank nearest the target";
}

TEST_F(NavMeshAgentTest, PausedTimeHoldsAgentsButStillPlansTheirPaths) {
    Floor(20, 20);
    NavMesh::Bake();
    auto& agent = Agent("Walker", {-5, 0, 0});
    Time::SetTimeScale(0);
    // Set while time already stands still, so the path checked below can only have been planned
    // during the pause.
    agent.SetDestination({5, 0, 0});
    Run(0.5f);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_NEAR(agent.remainingDistance(), 10, 0.05f);
    // x and z are compared exactly; y is taken from the agent itself and so is not tested.
    EXPECT_EQ(agent.transform().position(), Vector3(-5, agent.transform().position().y, 0));
    Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return agent.remainingDistance() == 0; }, 6));
}

TEST_F(NavMeshAgentTest, SeededRunsEndInTheSameState) {
    auto runOnce = [this] {
        // Starts the random sequence afresh. The runs match only if they then draw the same
        // numbers in the same order, which is why agents are created and visited in index order.
        Random::InitState(1234);
        Floor(30, 30);
        Obstacle("Crate", Vector3(0, 0, 0), Vector3(3, 2, 3));
        NavMesh::Bake();
        std::vector<NavMeshAgent*> agents;
        // The coordinates are drawn inside braces, which C++ evaluates from left to right, so x is
        // always drawn before z.
        for (int i = 0; i < 8; ++i)
            agents.push_back(&Agent("Bot" + std::to_string(i),
                                    {Random::Range(-12.0f, 12.0f), 0, Random::Range(-12.0f, 12.0f)}));
        for (int frame = 0; frame < 400; ++frame) {
            // An agent without a path reports 0, so the first pass gives a goal to those that have
            // none.
            for (auto* a : agents)
                if (!a->pathPending() && a->remainingDistance() < a->radius)
                    a->SetDestination({Random::Range(-12.0f, 12.0f), 0, Random::Range(-12.0f, 12.0f)});
            engine.Tick(kFrame);
        }
        std::vector<float> state;
        for (auto* a : agents) {
            const Vector3 p = a->transform().position();
            state.insert(state.end(), {p.x, p.y, p.z, a->velocity().x, a->velocity().z});
        }
        // Both runs share one engine, so leftovers of the first, above all its crate and agents,
        // would change the second.
        for (auto* go : FindObjectsOfType<Transform>()) Destroy(&go->gameObject());
        engine.Tick(kFrame);
        return state;
    };
    const auto first = runOnce();
    const auto second = runOnce();
    ASSERT_EQ(first.size(), second.size());
    // Compares the bits, not the values: even 0.0 against -0.0 counts as a difference. The size
    // check before it keeps the read within both buffers.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

}  // namespace
