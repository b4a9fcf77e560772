#pragma once
// Tween tests run the test world in frames of 1/8 s, so sums of frame times are exact.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/testing/TestWorld.h"

namespace tween_test {

constexpr float kFrame = 0.125f;

class TweenWorldTest : public ::testing::Test {
  protected:
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Seconds of frames of kFrame.
    void Seconds(float s) { world.Steps(static_cast<int>(s / kFrame + 0.5f)); }

    platform::TestWorld world{platform::TestWorldOptions{.frame = kFrame}};
    platform::Engine& engine = world.engine();
};

}  // namespace tween_test
