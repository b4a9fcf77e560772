// Moving parkour bars: their pose follows the fixed clock (the same frames, the same poses), a sliding bar
// pushes a body standing in its way, a spinning bar turns a whole turn a period, and a bar without a
// period stands still.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/GamePlayScripts/MovingObstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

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

}  // namespace
