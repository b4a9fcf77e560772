// Keyframe clips drive UI layout values by name, as the reward pointer's swing does.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// A bar with a pointer whose anchored x swings -200..200 and height grows 10..30 over a second.
RectTransform& BuildSwingingPointer() {
    BuildScope scene;  // the clip is set before the animation wakes, as a scene would
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    auto& bar = GameObject::Create("Bar", &canvas.transform());
    bar.AddComponent<RectTransform>();
    auto& pointer = GameObject::Create("Pointer", &bar.transform());
    auto& rect = pointer.AddComponent<RectTransform>();
    auto clip = std::make_shared<AnimationClip>("Swing");
    clip->SetCurve("Pointer", "anchoredPosition.x", AnimationCurve::Linear(0, -200, 1, 200));
    clip->SetCurve("Pointer", "sizeDelta.y", AnimationCurve::Linear(0, 10, 1, 30));
    clip->wrapMode = WrapMode::PingPong;
    bar.AddComponent<Animation>().clip = clip;
    return rect;
}

TEST(AnimatedRect, ClipKeysAnchoredPositionAndSize) {
    TestWorld world;
    Engine& engine = world.engine();
    RectTransform& rect = BuildSwingingPointer();
    for (int i = 0; i < 25; ++i) engine.Tick(0.02f);  // half way
    EXPECT_NEAR(rect.anchoredPosition.x, 0.0f, 1e-2f);
    EXPECT_NEAR(rect.sizeDelta.y, 20.0f, 1e-2f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0.0f) << "unkeyed channels stay as they were";
}

}  // namespace
