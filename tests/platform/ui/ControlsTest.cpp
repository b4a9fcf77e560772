// The small controls: particle bursts, toggles and sliders.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIParticle.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using namespace ui_test;

namespace {

using ControlsTest = CanvasTest;

}  // namespace

// Each frame of 1/8 s is exact in binary, so four of them add up to exactly the 0.5 s duration and
// the burst must be over on the fourth, without rounding slack.
TEST_F(ControlsTest, AParticleBurstPlaysForItsDurationOnItsClock) {
    auto& burst =
        MakeElement(canvas.gameObject(), "Coins", {0, 0}, {10, 10}).gameObject().AddComponent<UIParticle>();
    burst.duration = 0.5f;
    burst.Play();
    EXPECT_TRUE(burst.isPlaying());
    for (int i = 0; i < 4; ++i) engine.Tick(0.125f);
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_EQ(burst.playCount(), 1);

    // Paused game: a game-time burst holds, a real-time one runs out.
    Time::SetTimeScale(0);
    burst.Play();
    // Eight frames are a full second, twice the duration, yet with the time scale at 0 none of it
    // counts towards the burst.
    for (int i = 0; i < 8; ++i) engine.Tick(0.125f);
    EXPECT_TRUE(burst.isPlaying());
    burst.useUnscaledTime = true;
    for (int i = 0; i < 4; ++i) engine.Tick(0.125f);
    EXPECT_FALSE(burst.isPlaying());

    // useUnscaledTime is still on, which matters because the time scale is still 0. The 1.5 s that
    // follow cover three durations, so only looping can keep the burst alive.
    burst.loop = true;
    burst.Play();
    for (int i = 0; i < 12; ++i) engine.Tick(0.125f);
    EXPECT_TRUE(burst.isPlaying());
    burst.Stop();
    EXPECT_FALSE(burst.isPlaying());

    burst.gameObject().SetActive(false);
    burst.Play();  // an inactive effect does not play
    EXPECT_FALSE(burst.isPlaying());
    // Counts the three accepted calls to Play: neither the repeats of the loop nor the call
    // refused while inactive adds to it.
    EXPECT_EQ(burst.playCount(), 3);
}

TEST_F(ControlsTest, ATogglesClickFlipsItAndASliderStaysInItsRange) {
    auto& rt = MakeElement(canvas.gameObject(), "Music", {0, 0}, {100, 100});
    // The Image gives the pointer something to hit; the press then goes to the Toggle on the same
    // object.
    rt.gameObject().AddComponent<Image>();
    auto& toggle = rt.gameObject().AddComponent<Toggle>();
    std::vector<bool> states;
    toggle.onValueChanged.AddListener(Delegate<void(bool)>(Unowned([&](bool on) { states.push_back(on); })));
    UI::Click(kCentre);
    UI::Click(kCentre);
    toggle.SetIsOn(true);  // no change, no notification
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));

    auto& slider =
        MakeElement(canvas.gameObject(), "Loading", {0, 300}, {100, 10}).gameObject().AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged.AddListener(Delegate<void(float)>(Unowned([&](float v) { values.push_back(v); })));
    slider.SetValue(0.25f);
    slider.SetValue(7);
    // Both calls with 7 clamp to the default maximum of 1. The second leaves the value as it was,
    // so it adds no entry to values.
    slider.SetValue(7);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1}));
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // 0.46 of the range 0 to 10 is 4.6, which whole numbers round to 5. The normalised value is
    // worked out from the stored 5, so it reads back as 0.5 and not 0.46.
    slider.SetNormalizedValue(0.46f);
    EXPECT_FLOAT_EQ(slider.value(), 5);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
}
