// Particle systems through the loop: when isPlaying ends for one-shots and loops, emission counts from
// rate and bursts, stop behaviours, play-on-awake with activation, nested systems, the stop action, and
// that effects draw no random numbers.
#include "platform/anim/ParticleSystem.h"
#include "platform/testing/TestWorld.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {

using namespace platform;

class Particles : public ::testing::Test {
  protected:
    TestWorld world;
    Engine& engine = world.engine();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }
    ParticleSystem& MakeSystem(const char* name, bool playOnAwake = false) {
        BuildScope scope;  // settings first, as a scene sets them
        auto& ps = GameObject::Create(name).AddComponent<ParticleSystem>();
        ps.main.playOnAwake = playOnAwake;
        ps.main.duration = 1.0f;
        ps.main.loop = false;
        ps.main.startLifetime = 0.5f;
        ps.emission.rateOverTime = 10;
        return ps;
    }
};

TEST_F(Particles, AOneShotStopsPlayingWhenItsDurationIsOverAndItsParticlesLiveOut) {
    auto& ps = MakeSystem("Busted");
    Frames(3);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    Frames(49);  // 0.98 s
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_EQ(ps.emittedCount(), 9);
    EXPECT_EQ(ps.particleCount(), 5);  // the ones younger than 0.5 s
    Frames(1);                         // 1.00 s
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.emittedCount(), 10);
    EXPECT_TRUE(ps.IsAlive());
    Frames(25);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.isStopped());
    ps.Play();  // and again from the start
    Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.emittedCount(), 0);
    Frames(5);
    EXPECT_EQ(ps.emittedCount(), 1);
}

TEST_F(Particles, ALoopPlaysUntilStoppedAndBurstsFireEveryCycle) {
    auto& ps = MakeSystem("Speed");
    ps.main.loop = true;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts.push_back({0.0f, 30, 1, 0.01f});
    ps.main.maxParticles = 100;
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);
    Frames(100);  // 2.02 s: cycles at 0, 1 and 2
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.emittedCount(), 90);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);  // they live out their time
    Frames(30);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    Frames(1);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    // Playing a playing system every frame (a stick held down) does not restart it.
    ps.Play();
    Frames(10);
    const int emitted = ps.emittedCount();
    for (int i = 0; i < 10; ++i) {
        ps.Play();
        Frames(1);
    }
    EXPECT_EQ(ps.emittedCount(), emitted);
}

TEST_F(Particles, PlayOnAwakeFollowsActivationAndPlayReachesChildSystems) {
    auto& ps = MakeSystem("Revive", true);
    Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());

    auto& parent = MakeSystem("Effect");
    auto& child = GameObject::Create("Sparks", &parent.transform()).AddComponent<ParticleSystem>();
    child.main.playOnAwake = false;
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(Particles, AStopActionDisablesTheObjectOnceEverythingIsDone) {
    auto& ps = MakeSystem("Puff");
    ps.main.stopAction = ParticleSystemStopAction::Disable;
    ps.Play();
    Frames(60);
    EXPECT_TRUE(ps.gameObject().activeSelf());  // stopped at 1 s, particles until 1.5 s
    Frames(20);
    EXPECT_FALSE(ps.gameObject().activeSelf());
}

TEST_F(Particles, EffectsDrawNoRandomNumbersAndRepeatExactly) {
    Random::InitState(7);
    const float expected = Random::value();
    Random::InitState(7);
    auto& a = MakeSystem("A");
    auto& b = MakeSystem("B");
    for (auto* ps : {&a, &b}) {
        ps->shape.angle = 40;
        ps->emission.rateOverTime = 100;
        ps->Play();
    }
    b.transform().SetEulerAngles({0, 90, 0});  // turned about its up axis: the same cone
    Frames(10);
    EXPECT_EQ(Random::value(), expected);
    EXPECT_EQ(a.particleCount(), 20);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    // The same pattern: b's directions are a's turned by b's rotation.
    for (int i = 0; i < a.particleCount(); ++i) {
        const Vector3 da = glm::normalize(a.particles()[static_cast<std::size_t>(i)].velocity);
        const Vector3 db = glm::normalize(b.particles()[static_cast<std::size_t>(i)].velocity);
        EXPECT_NEAR(glm::distance(b.transform().rotation() * da, db), 0.0f, 1e-5f);
        EXPECT_GE(da.y, std::cos(40 * Mathf::Deg2Rad) - 1e-5f);  // inside the cone around up
    }
}

}  // namespace
