// Axes: keyboard smoothing against the raw value, mouse motion per frame, the on-screen controls'
// virtual axes, and how the sources combine.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// Feeds keys, mouse motion and virtual axes by hand, advances the engine in fixed frames and
// checks what the two axis getters return. Frames() collects (smoothed, raw) pairs and
// ExpectAxis() compares them with a list of smoothed values and one raw value that must hold in
// every frame. Key and mouse events show only after a Tick, while a virtual axis reads back at
// once. Input is reached through static calls, so state carries over from step to step within a
// test and the order of feeds and ticks matters.
class InputAxesTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};

    // Horizontal (smoothed, raw) after each of n frames of 0.1 s.
    std::vector<std::pair<float, float>> Frames(int n) {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < n; ++i) {
            engine.Tick(0.1f);
            out.emplace_back(Input::GetAxis("Horizontal"), Input::GetAxisRaw("Horizontal"));
        }
        return out;
    }
    static void ExpectAxis(const std::vector<std::pair<float, float>>& got, const std::vector<float>& smooth,
                           float raw) {
        // This check has to be fatal: the loop indexes smooth by got's positions and would read
        // past the end of a shorter list.
        ASSERT_EQ(got.size(), smooth.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, smooth[i], 1e-5f) << "frame " << i;
            EXPECT_EQ(got[i].second, raw) << "frame " << i;
        }
    }
};

TEST_F(InputAxesTest, KeyboardAxisRisesFallsAndSnapsOnReversal) {
    Input::FeedKey(KeyCode::D, true);
    // The smoothed value moves 3 units per second, so 0.3 per 0.1 s frame, and is capped: the
    // fourth step would reach 1.2 and stops at 1.0.
    ExpectAxis(Frames(4), {0.3f, 0.6f, 0.9f, 1.0f}, 1.0f);
    Input::FeedKey(KeyCode::D, false);
    ExpectAxis(Frames(2), {0.7f, 0.4f}, 0.0f);
    Input::FeedKey(KeyCode::LeftArrow, true);  // reversing starts from 0, not from 0.4
    ExpectAxis(Frames(2), {-0.3f, -0.6f}, -1.0f);
    Input::FeedKey(KeyCode::RightArrow, true);  // both directions cancel
    // With both keys down raw is 0, so the smoothed value takes one 0.3 step back from -0.6
    // instead of snapping to 0.
    ExpectAxis(Frames(1), {-0.3f}, 0.0f);
}

TEST_F(InputAxesTest, VerticalUsesWSAndArrows) {
    Input::FeedKey(KeyCode::S, true);
    engine.Tick(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    Input::FeedKey(KeyCode::S, false);
    Input::FeedKey(KeyCode::UpArrow, true);
    engine.Tick(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputAxesTest, SmoothingRunsAtTimeScaleZero) {
    // On scaled time each frame would last 0 s and the axis would stay at 0; the usual 0.3 steps
    // show that smoothing uses unscaled time.
    Time::SetTimeScale(0);
    Input::FeedKey(KeyCode::A, true);
    ExpectAxis(Frames(2), {-0.3f, -0.6f}, -1.0f);
}

TEST_F(InputAxesTest, MouseAxesAreThisFramesMotion) {
    Input::FeedMouseMove(10, -5);
    Input::FeedMouseMove(10, -5);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    engine.Tick(0.02f);
    // The two moves add up to (20, -10) and are scaled by 0.1, which gives 2 and -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2.0f);
    engine.Tick(0.02f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "motion is not carried into the next frame";
}

TEST_F(InputAxesTest, VirtualAxisTakesEffectAtOnceAndStays) {
    Input::SetVirtualAxis("Vertical", 0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.7f);
    for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.7f);
    Input::SetVirtualAxis("Vertical", 0.0f);  // stick released
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Input::SetVirtualAxis("Mouse X", -0.4f);
    Input::ClearVirtualAxes();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST(InputAxesCombine, LargestMagnitudeWins) {
    struct Case {
        const char* what;
        bool rightKey;
        float joystick;
        float scripted;
        float smooth;  // GetAxis after one 0.1 s frame
        float raw;
    };
    // Smoothed and raw values are compared separately, so different sources can win: in the second
    // case -0.5 beats the key's smoothed 0.3, but the key's raw 1.0 beats -0.5.
    const Case cases[] = {
        {"keyboard alone", true, 0, 0, 0.3f, 1.0f},
        {"joystick beats a key still rising", true, -0.5f, 0, -0.5f, 1.0f},
        {"script beats joystick", false, 0.4f, -0.7f, -0.7f, -0.7f},
        {"tie keeps the earlier source", false, 0.6f, -0.6f, 0.6f, 0.6f},
        {"all idle", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine per case makes the smoothed key value start from 0, which the expected 0.3
        // depends on.
        Engine engine{EngineOptions{.echoLog = false}};
        if (c.rightKey) Input::FeedKey(KeyCode::RightArrow, true);
        Input::SetVirtualAxis("Horizontal", c.joystick);
        if (c.scripted != 0) Input::RunScript(InputScript().HoldAxis("Horizontal", c.scripted, 0, 10));
        engine.Tick(0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.smooth, 1e-5f);
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.raw, 1e-5f);
    }
}

TEST_F(InputAxesTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(Debug::CountLogged("Input axis 'Jump' is not set up; it reads 0"), 1);
    // Setting a virtual axis is enough to make its name known, so reading it logs nothing.
    Input::SetVirtualAxis("Zoom", 0.5f);  // an axis of the on-screen controls' own
    EXPECT_FLOAT_EQ(Input::GetAxis("Zoom"), 0.5f);
    EXPECT_EQ(Debug::CountLogged("Input axis 'Zoom' is not set up; it reads 0"), 0);
}

}  // namespace
