// Moving parkour bars: their pose follows the fixed clock (the same frames, the same poses), a sliding bar
// pushes a body standing in its way, a spinning bar turns a whole turn a period, and a bar without a
// period stands still. Nav agents (no bodies) wait for a bar to pass instead of walking through it.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/GamePlayScripts/MovingObstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

MovingObstacle& MakeBar(MovingObstacle::Motion motion, Vector3 at, float period, float phase = 0) {
    BuildScope scope;
    auto& go = GameObject::Create("Bar");
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().SetSize(Vector3(2, 0.5f, 0.3f));
    auto& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& bar = go.AddComponent<MovingObstacle>();
    bar.motion = motion;
    bar.travel = Vector3(3, 0, 0);
    bar.period = period;
    bar.phase = phase;
    return bar;
}

TEST(MovingObstacle, SlidesOnTheFixedClockTheSameInEveryRun) {
    std::vector<float> runs[2];
    for (auto& xs : runs) {
        TestWorld world;
        MovingObstacle& bar = MakeBar(MovingObstacle::Motion::Slide, Vector3(0, 0.3f, 5), 4, 0.25f);
        world.Step();
        EXPECT_NEAR(bar.PositionAt(0).x, 3.0f, 1e-4f) << "a quarter in: at the far end";
        EXPECT_NEAR(bar.PositionAt(1).x, 0.0f, 1e-4f);
        EXPECT_NEAR(bar.PositionAt(2).x, -3.0f, 1e-4f);
        for (int i = 0; i < 240; ++i) {
            world.Step();
            const Vector3 at = bar.transform().position();
            xs.push_back(at.x);
            ASSERT_LE(std::abs(at.x), 3.0f + 1e-3f);
            ASSERT_FLOAT_EQ(at.z, 5.0f);
            ASSERT_FLOAT_EQ(at.y, 0.3f);
        }
        EXPECT_NEAR(bar.transform().position().x, bar.PositionAt(Time::fixedTime()).x, 0.2f)
            << "where the clock says";
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(MovingObstacle, SlidingBarPushesABodyInItsWay) {
    TestWorld world;
    MovingObstacle& bar = MakeBar(MovingObstacle::Motion::Slide, Vector3(0, 0.5f, 0), 4);
    Rigidbody* crate = nullptr;
    {
        BuildScope scope;
        auto& go = GameObject::Create("Crate");
        go.transform().SetPosition(Vector3(2.2f, 0.5f, 0));
        go.AddComponent<BoxCollider>().SetSize(Vector3(0.4f));
        crate = &go.AddComponent<Rigidbody>();
        crate->SetUseGravity(false);
    }
    world.Advance(1.2f);  // the bar reaches its far end, 3 m out, at 1 s
    EXPECT_GT(crate->position().x, 3.0f) << "pushed along, not passed through";
    EXPECT_GT(bar.transform().position().x, 2.5f);
}

TEST(MovingObstacle, SpinsAWholeTurnAPeriodAndWithoutAPeriodStandsStill) {
    TestWorld world;
    MovingObstacle& spinner = MakeBar(MovingObstacle::Motion::Spin, Vector3(0, 0.3f, 0), 8);
    MovingObstacle& still = MakeBar(MovingObstacle::Motion::Slide, Vector3(10, 0.3f, 0), 0);
    world.Step();
    const Vector3 quarter = spinner.RotationAt(2) * Vec3::forward;
    EXPECT_NEAR(std::abs(quarter.x), 1.0f, 1e-4f) << "a quarter turn in a quarter period";
    const Vector3 whole = spinner.RotationAt(8) * Vec3::forward;
    EXPECT_NEAR(whole.z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spinner.PositionAt(3).x, 0.0f) << "spinning in place";
    world.Advance(3);
    const Vector3 turned = spinner.transform().rotation() * Vec3::forward;
    EXPECT_LT(turned.z, 0.0f) << "more than a quarter turn after 3 s";
    EXPECT_FLOAT_EQ(still.transform().position().x, 10.0f);
}

// How far the agent's middle is inside the bar's box grown by the agent's radius (> 0: walking through it).
float Overlap(const MovingObstacle& bar, const Vector3& size, const NavMeshAgent& agent) {
    const Vector3 local = Quat::Inverse(bar.transform().rotation()) *
                          (agent.transform().position() - bar.transform().position());
    return std::min(size.x / 2 + agent.radius - std::abs(local.x),
                    size.z / 2 + agent.radius - std::abs(local.z));
}

TEST(MovingObstacle, AgentsWaitForTheBarToPassInsteadOfWalkingThroughIt) {
    struct Case {
        const char* name;
        MovingObstacle::Motion motion;
        Vector3 size;
        float period;
        float laneX;  // the agent walks along z at this x, across the bar's sweep
    };
    const Case cases[] = {
        {"sliding bar", MovingObstacle::Motion::Slide, Vector3(1.6f, 0.5f, 0.3f), 3.5f, 0.4f},
        {"spinning bar", MovingObstacle::Motion::Spin, Vector3(2.4f, 0.4f, 0.3f), 8, 1.5f},
    };
    for (const Case& c : cases) {
        bool metUnguarded = false;
        for (float phase : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
            for (bool guarded : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (guarded ? " guarded" : " without a footprint") +
                             " phase " + std::to_string(phase));
                TestWorld world;
                MovingObstacle* bar = nullptr;
                NavMeshAgent* agent = nullptr;
                {
                    BuildScope scope;
                    testsupport::BuildFloor();
                    NavMesh::Bake();
                    bar = &MakeBar(c.motion, Vector3(0, 0.3f, 0), c.period, phase);
                    bar->gameObject().GetComponent<BoxCollider>()->SetSize(c.size);
                    if (guarded) bar->footprint = c.size;
                    auto& go = GameObject::Create("Walker");
                    go.transform().SetPosition(Vector3(c.laneX, 0, -6));
                    agent = &go.AddComponent<NavMeshAgent>();
                    agent->speed = 3.5f;
                }
                world.Step();
                ASSERT_TRUE(agent->SetDestination(Vector3(c.laneX, 0, 6)));
                float worst = -1;
                const bool arrived = world.AdvanceUntil(
                    [&] {
                        worst = std::max(worst, Overlap(*bar, c.size, *agent));
                        return !agent->pathPending() && agent->remainingDistance() < 0.1f;
                    },
                    guarded ? 20.0f : 6.0f);
                if (guarded) {
                    EXPECT_TRUE(arrived) << "it still gets across";
                    EXPECT_LT(worst, 0.0f) << "never inside the bar";
                    EXPECT_FLOAT_EQ(agent->speed, 3.5f) << "let go at its own speed";
                    EXPECT_FALSE(bar->IsHolding(*agent));
                } else {
                    metUnguarded = metUnguarded || worst > 0;
                }
            }
        }
        EXPECT_TRUE(metUnguarded) << c.name << ": the fixture's walker meets the bar when nothing holds it";
    }
}

TEST(MovingObstacle, TravelRampsUpAtTheAgentsAcceleration) {
    EXPECT_FLOAT_EQ(MovingObstacle::Travel(1, 0, 4, 8), 0.5f * 4 * 0.5f + 4 * 0.5f)
        << "half a second to speed";
    EXPECT_FLOAT_EQ(MovingObstacle::Travel(0.25f, 0, 4, 8), 0.25f);
    EXPECT_FLOAT_EQ(MovingObstacle::Travel(2, 3, 3, 8), 6) << "at speed already";
    EXPECT_FLOAT_EQ(MovingObstacle::Travel(2, 0, 3, 0), 6) << "no acceleration: at once";
}

}  // namespace
