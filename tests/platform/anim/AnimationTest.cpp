// Keyframe curves and the legacy Animation player: interpolation kinds and wrap modes, sampling a clip
// through the loop, holding while disabled, Once/Loop/PingPong ends, Euler channels and setters.
#include "platform/anim/Animation.h"
#include "platform/testing/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace platform;

TEST(AnimationCurves, InterpolationKindsAndWrapModes) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0.0f);  // clamped before
    EXPECT_FLOAT_EQ(line.Evaluate(3), 10.0f);  // and after

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // smoothstep: flat ends

    AnimationCurve step({{0, 1}, {1, 2}, {2, 3}}, CurveInterpolation::Constant);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 2.0f);

    // Smooth keys: the middle slope follows its neighbours, the ends are flat.
    AnimationCurve smooth;
    smooth.AddKey(0, 0);
    smooth.AddKey(2, 3);
    smooth.AddKey(1, 1);  // inserted in time order
    ASSERT_EQ(smooth.length(), 3);
    EXPECT_FLOAT_EQ(smooth.keys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(smooth.keys()[1].inTangent, 1.5f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1), 1.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.3125f);  // Hermite with slopes 0 and 1.5

    AnimationCurve looped = AnimationCurve::Linear(0, 0, 1, 1);
    looped.postWrapMode = CurveWrap::Loop;
    EXPECT_NEAR(looped.Evaluate(2.25f), 0.25f, 1e-5f);
    looped.postWrapMode = CurveWrap::PingPong;
    EXPECT_NEAR(looped.Evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

class Animations : public ::testing::Test {
  protected:
    TestWorld world;
    Engine& engine = world.engine();
    GameObject& bar = GameObject::Create("Bar");
    GameObject& pointer = GameObject::Create("Pointer", &bar.transform());
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }
    // A pointer swinging across x = -500..500 and back every 2 s.
    std::shared_ptr<AnimationClip> Swing() {
        auto clip = std::make_shared<AnimationClip>("Swing");
        clip->SetCurve("Pointer", "localPosition.x", AnimationCurve::Linear(0, -500, 1, 500));
        clip->wrapMode = WrapMode::PingPong;
        return clip;
    }
};

TEST_F(Animations, APointerSwingsWhileEnabledAndStaysWhereItIsWhenDisabled) {
    auto& animation = bar.AddComponent<Animation>();
    animation.SetEnabled(false);
    animation.clip = Swing();
    Frames(5);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(pointer.transform().localPosition().x, 0.0f);

    animation.SetEnabled(true);  // plays automatically, sampled at its start at once
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_FLOAT_EQ(pointer.transform().localPosition().x, -500.0f);
    Frames(25);  // 0.5 s
    EXPECT_NEAR(pointer.transform().localPosition().x, 0.0f, 1e-2f);
    Frames(40);  // 1.3 s: on the way back
    EXPECT_NEAR(pointer.transform().localPosition().x, 500.0f - 300.0f, 1e-2f);
    animation.SetEnabled(false);
    Frames(10);
    EXPECT_NEAR(pointer.transform().localPosition().x, 200.0f, 1e-2f);
    animation.SetEnabled(true);  // carries on from where it was
    Frames(10);
    EXPECT_NEAR(pointer.transform().localPosition().x, 0.0f, 1e-2f);
}

TEST_F(Animations, OnceStopsOnItsLastValueAndLoopStartsOver) {
    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->SetCurve("", "localScale.y", AnimationCurve({{0, 1}, {0.3f, 2}}, CurveInterpolation::Linear));
    auto& animation = pointer.AddComponent<Animation>();
    animation.playAutomatically = false;
    animation.AddClip(clip, "Pop");
    Frames(2);
    EXPECT_FALSE(animation.isPlaying());
    ASSERT_TRUE(animation.Play("Pop"));
    Frames(10);  // 0.2 s
    EXPECT_TRUE(animation.IsPlaying("Pop"));
    EXPECT_NEAR(pointer.transform().localScale().y, 1 + 2.0f / 3.0f, 1e-4f);
    Frames(6);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(pointer.transform().localScale().y, 2.0f);
    EXPECT_EQ(pointer.transform().localScale().x, 1.0f);  // other channels untouched

    animation.wrapMode = WrapMode::Loop;
    animation.Play("Pop");
    Frames(20);  // 0.4 s = one loop and 0.1 s
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_NEAR(pointer.transform().localScale().y, 1 + 1.0f / 3.0f, 1e-4f);
    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.time(), 0.0f);

    EXPECT_FALSE(animation.Play("Nope"));
    EXPECT_TRUE(
        Debug::WasLogged("Animation on 'Pointer': clip 'Nope' could not be played because it is not in the "
                         "component"));
}

TEST_F(Animations, EulerChannelsCombineAndSettersBindAnyProperty) {
    float fill = 0;
    auto clip = std::make_shared<AnimationClip>("Spin");
    clip->SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 30));
    clip->SetCurve("", AnimationCurve::Linear(0, 0, 1, 1), [&fill](GameObject&, float v) { fill = v; });
    clip->SetCurve("Missing/Child", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "glow", AnimationCurve::Linear(0, 0, 1, 1));
    bar.transform().SetLocalEulerAngles({0, 0, 10});
    auto& animation = bar.AddComponent<Animation>();
    animation.clip = clip;  // set after the component woke: it starts on the first frame
    Frames(26);
    const Vector3 e = bar.transform().localEulerAngles();
    EXPECT_NEAR(e.x, 15.0f, 1e-2f);
    EXPECT_NEAR(e.y, 45.0f, 1e-2f);
    EXPECT_NEAR(e.z, 10.0f, 1e-2f);  // not keyed: kept
    EXPECT_NEAR(fill, 0.5f, 1e-4f);
    EXPECT_TRUE(Debug::WasLogged("Animation on 'Bar': clip 'Spin' animates a missing child 'Missing/Child'"));
    EXPECT_TRUE(Debug::WasLogged("Animation on 'Bar': clip 'Spin' animates unknown property 'glow'"));

    // A property registered by another area is found by name.
    AnimationClip::RegisterProperty("test.glow", [&fill](GameObject&, float v) { fill = 10 * v; });
    auto glow = std::make_shared<AnimationClip>("Glow");
    glow->SetCurve("", "test.glow", AnimationCurve::Linear(0, 0, 1, 1));
    glow->SampleAnimation(bar, 0.5f);
    EXPECT_NEAR(fill, 5.0f, 1e-4f);
}

}  // namespace
