// The synthesised sounds: every cue exists and is what it says (a short click, a two-note coin, an
// alarm alternating high and low, a cry falling in pitch, a music loop of whole bars), and a scene's
// audio manager gets the cues it was not given, keeping those it was.
#include "app/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"

namespace {

using platform::AudioClipPtr;

// Energy of one frequency in a stretch of the clip (Goertzel).
float Energy(const AudioClipPtr& clip, float from, float length, float frequency) {
    const int rate = clip->frequency();
    const int a = static_cast<int>(from * rate), n = static_cast<int>(length * rate);
    const float w = 2 * 3.14159265f * frequency / rate, k = 2 * std::cos(w);
    float s1 = 0, s2 = 0;
    for (int i = a; i < a + n && i < clip->samples(); ++i) {
        const float s0 = clip->data()[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / std::max(n, 1);
}

TEST(SoundBank, EveryCueIsMadeAndRecognisable) {
    // The list the window's start-up synthesises ahead.
    EXPECT_EQ(std::size(SoundBank::kCues), 15u);
    for (const char* cue : SoundBank::kCues) {
        const AudioClipPtr clip = SoundBank::Clip(cue);
        ASSERT_TRUE(clip) << cue;
        EXPECT_GT(clip->Peak(), 0.2f) << cue;
        EXPECT_LE(clip->Peak(), 1.0f) << cue;
        EXPECT_LT(std::fabs(clip->data().front()), 0.02f) << cue << " starts with a pop";
        EXPECT_LT(std::fabs(clip->data().back()), 0.02f) << cue << " ends with a pop";
    }
    EXPECT_FALSE(SoundBank::Clip("nothing"));
    EXPECT_EQ(SoundBank::Clip("coin"), SoundBank::Clip("coin"));  // made once

    EXPECT_LT(SoundBank::Clip("click")->length(), 0.1f);
    EXPECT_LT(SoundBank::Clip("footstep")->length(), 0.2f);
    // The coin: B5 first, then E6.
    const auto coin = SoundBank::Clip("coin");
    EXPECT_GT(Energy(coin, 0.0f, 0.07f, 987.8f), 5 * Energy(coin, 0.0f, 0.07f, 1318.5f));
    EXPECT_GT(Energy(coin, 0.1f, 0.1f, 1318.5f), 5 * Energy(coin, 0.1f, 0.1f, 987.8f));
    // The alarm alternates 880 Hz and 660 Hz beeps.
    const auto alarm = SoundBank::Clip("timeUp");
    EXPECT_GT(Energy(alarm, 0.02f, 0.15f, 880), 5 * Energy(alarm, 0.02f, 0.15f, 660));
    EXPECT_GT(Energy(alarm, 0.27f, 0.15f, 660), 5 * Energy(alarm, 0.27f, 0.15f, 880));
    // A wail starts high and falls.
    const auto cry = SoundBank::Clip("cry");
    EXPECT_GT(Energy(cry, 0.05f, 0.1f, 515), Energy(cry, 0.05f, 0.1f, 460));
    EXPECT_GT(Energy(cry, 0.38f, 0.1f, 460), Energy(cry, 0.38f, 0.1f, 515));
    // The music loops on whole bars.
    const float bars = SoundBank::kMusicBars * 4 * 60.0f / SoundBank::kMusicBpm;
    EXPECT_NEAR(SoundBank::Clip("music")->length(), bars, 0.001f);
}

TEST(SoundBank, FillsOnlyTheManagersEmptySlots) {
    platform::TestWorld world;
    auto& manager = platform::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    const auto own = platform::AudioClip::Click("own");
    manager.buttonClick = own;
    EXPECT_EQ(SoundBank::Fill(manager), 13);
    EXPECT_EQ(manager.buttonClick, own);
    EXPECT_EQ(manager.BabyCry, SoundBank::Clip("cry"));
    EXPECT_EQ(manager.GamePlay, SoundBank::Clip("music"));
    EXPECT_EQ(SoundBank::Fill(manager), 0);
}

}  // namespace
