// The synthesised sounds: every cue exists and is what it says (a short click, a two-note coin, an
// alarm alternating high and low, a cry falling in pitch, a music loop of whole bars), and a scene's
// audio manager gets the cues it was not given, keeping those it was.
#include "app/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "Scripts/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"

namespace {

using platform::AudioClipPtr;

// Energy of one frequency in a stretch of the clip (Goertzel).
float Energy(const AudioClipPtr& clip, float from, float length, float frequency) {
    const int rate = clip->frequency();
    // Seconds become sample positions, rounded down: a is the first sample of the stretch and n
    // its length.
    const int a = static_cast<int>(from * rate), n = static_cast<int>(length * rate);
    // w is the angle the tone turns through per sample, and k the one coefficient the recurrence
    // needs for it.
    const float w = 2 * 3.14159265f * frequency / rate, k = 2 * std::cos(w);
    float s1 = 0, s2 = 0;
    // A stretch running past the end of the clip is cut short there instead of reading beyond the
    // data.
    for (int i = a; i < a + n && i < clip->samples(); ++i) {
        // A resonator tuned to the frequency: matching input builds up in s1 and s2 from sample to
        // sample, while other pitches largely cancel out.
        const float s0 = clip->data()[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared strength from the last two states. Dividing by n does not make stretches of
    // different lengths comparable, as a steady tone's sum grows with n squared, so the tests
    // compare two pitches over the same stretch. The max avoids dividing by zero when the stretch
    // is empty.
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / std::max(n, 1);
}

TEST(SoundBank, EveryCueIsMadeAndRecognisable) {
    // The list the window's start-up synthesises ahead.
    EXPECT_EQ(std::size(SoundBank::kCues), 15u);
    for (const char* cue : SoundBank::kCues) {
        const AudioClipPtr clip = SoundBank::Clip(cue);
        // Ends the test on a null clip, which the lines below would dereference.
        ASSERT_TRUE(clip) << cue;
        // The lower bound rules out a cue that is nearly silent, the upper one samples outside
        // full scale.
        EXPECT_GT(clip->Peak(), 0.2f) << cue;
        EXPECT_LE(clip->Peak(), 1.0f) << cue;
        // A clip that starts or ends away from zero makes the output jump from or to silence,
        // which is heard as a click.
        EXPECT_LT(std::fabs(clip->data().front()), 0.02f) << cue << " starts with a pop";
        EXPECT_LT(std::fabs(clip->data().back()), 0.02f) << cue << " ends with a pop";
    }
    EXPECT_FALSE(SoundBank::Clip("nothing"));
    // Compares pointers, not samples: asking twice must give the same shared clip. The slot checks
    // in the next test compare this way too.
    EXPECT_EQ(SoundBank::Clip("coin"), SoundBank::Clip("coin"));  // made once

    EXPECT_LT(SoundBank::Clip("click")->length(), 0.1f);
    EXPECT_LT(SoundBank::Clip("footstep")->length(), 0.2f);
    // The coin: B5 first, then E6.
    const auto coin = SoundBank::Clip("coin");
    // The first 0.07 seconds hold the first note, and the stretch from 0.1 to 0.2 the second. Each
    // note must be five times stronger than the other, which leaves room for some leakage between
    // pitches in so short a stretch.
    EXPECT_GT(Energy(coin, 0.0f, 0.07f, 987.8f), 5 * Energy(coin, 0.0f, 0.07f, 1318.5f));
    EXPECT_GT(Energy(coin, 0.1f, 0.1f, 1318.5f), 5 * Energy(coin, 0.1f, 0.1f, 987.8f));
    // The alarm alternates 880 Hz and 660 Hz beeps.
    const auto alarm = SoundBank::Clip("timeUp");
    // The two stretches start 0.25 seconds apart, at 0.02 and 0.27, so they fall in neighbouring
    // beeps.
    EXPECT_GT(Energy(alarm, 0.02f, 0.15f, 880), 5 * Energy(alarm, 0.02f, 0.15f, 660));
    EXPECT_GT(Energy(alarm, 0.27f, 0.15f, 660), 5 * Energy(alarm, 0.27f, 0.15f, 880));
    // A wail starts high and falls.
    const auto cry = SoundBank::Clip("cry");
    // The pitch glides, so a stretch holds no single steady tone; the test asks only which of the
    // two pitches is stronger, early and then late.
    EXPECT_GT(Energy(cry, 0.05f, 0.1f, 515), Energy(cry, 0.05f, 0.1f, 460));
    EXPECT_GT(Energy(cry, 0.38f, 0.1f, 460), Energy(cry, 0.38f, 0.1f, 515));
    // The music loops on whole bars.
    const float bars = SoundBank::kMusicBars * 4 * 60.0f / SoundBank::kMusicBpm;
    // Bars times four beats times 60 / BPM gives seconds. The tolerance of a millisecond allows
    // for rounding to whole samples.
    EXPECT_NEAR(SoundBank::Clip("music")->length(), bars, 0.001f);
}

TEST(SoundBank, FillsOnlyTheManagersEmptySlots) {
    platform::TestWorld world;
    auto& manager = platform::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    const auto own = platform::AudioClip::Click("own");
    manager.buttonClick = own;
    // The return value counts the slots filled, so buttonClick, set beforehand, is not among them.
    EXPECT_EQ(SoundBank::Fill(manager), 13);
    EXPECT_EQ(manager.buttonClick, own);
    EXPECT_EQ(manager.BabyCry, SoundBank::Clip("cry"));
    EXPECT_EQ(manager.GamePlay, SoundBank::Clip("music"));
    // A second call finds nothing empty and changes nothing, so filling again is harmless.
    EXPECT_EQ(SoundBank::Fill(manager), 0);
}

// Each cue as it was first made: its length, its loudness and samples spread over it, so a faster way
// of making them keeps the same sound.
TEST(SoundBank, CuesKeepTheirSound) {
    // The expected values of one cue. Changing a sound on purpose means replacing its whole row,
    // since length, loudness and samples all depend on the waveform.
    struct Golden {
        const char* cue;
        std::size_t samples;
        float rms;
        float at[12];  // at (size - 1) * (2k + 1) / 24
    };
    const Golden golden[] = {
        {"click",
         2646,
         0.1061487f,
         {-0.0186366f, 0.0088357f, -0.0321593f, -0.0036884f, 0.0045249f, -0.0028778f, 0.0018403f, -0.0011697f,
          0.0007484f, 0.0014241f, 0.0000000f, 0.0000000f}},
        {"panelOpen",
         9702,
         0.2256721f,
         {-0.0446119f, -0.1540200f, 0.1273364f, -0.0205211f, 0.1118119f, -0.4764429f, -0.0298493f, 0.1615517f,
          0.0458850f, -0.2030731f, -0.0519637f, 0.0378523f}},
        {"panelClose",
         9702,
         0.2221981f,
         {0.0105402f, 0.1153106f, 0.1280177f, 0.3938898f, -0.3365382f, 0.4017896f, 0.3591317f, 0.4725014f,
          -0.1312564f, 0.1483568f, -0.0951077f, -0.0341955f}},
        {"coin",
         19845,
         0.2494883f,
         {-0.4293987f, -0.2951044f, 0.4703594f, -0.3618089f, 0.2782657f, 0.2140130f, -0.1646226f, 0.1266106f,
          -0.0973757f, 0.0749031f, -0.0576077f, 0.0443058f}},
        {"cry",
         79380,
         0.1581054f,
         {-0.3099952f, 0.1473511f, -0.1621440f, 0.0000000f, -0.3099952f, 0.1473511f, -0.1574983f, 0.0000000f,
          -0.2665291f, 0.1389479f, -0.1574983f, 0.0000000f}},
        {"laugh",
         44100,
         0.1497886f,
         {-0.2907138f, 0.0000000f, -0.2017179f, 0.0000000f, 0.1973604f, -0.0123531f, 0.1636046f, -0.0255957f,
          -0.2001860f, -0.0501461f, 0.0000000f, 0.0000000f}},
        {"happy",
         30870,
         0.1327559f,
         {-0.0255410f, 0.0293986f, -0.0075002f, -0.0518639f, 0.2696472f, 0.0419603f, 0.0227546f, 0.0640101f,
          0.1004324f, 0.0359218f, 0.0290975f, 0.0154680f}},
        {"footstep",
         5292,
         0.1191965f,
         {-0.1698455f, -0.1901428f, -0.1349458f, -0.0851514f, -0.0332166f, 0.0251402f, 0.0463609f, 0.0237803f,
          -0.0019522f, 0.0007294f, 0.0000000f, 0.0000000f}},
        {"putItem",
         11025,
         0.1567577f,
         {0.3851555f, -0.0890801f, -0.0081666f, -0.1642329f, -0.1214947f, 0.0811258f, 0.0594245f, -0.0221929f,
          0.0279391f, 0.0130693f, 0.0000000f, 0.0000000f}},
        {"timeUp",
         66150,
         0.4240718f,
         {0.5000000f, 0.0000000f, 0.5000000f, 0.0000000f, -0.5000000f, 0.0000000f, 0.5000000f, 0.0000000f,
          -0.5000000f, 0.0000000f, 0.5000000f, 0.0000000f}},
        {"levelComplete",
         88200,
         0.0797140f,
         {-0.0642860f, -0.0784304f, 0.0668340f, -0.0397791f, -0.0129138f, -0.0690359f, 0.0689417f,
          -0.0389022f, -0.0384333f, 0.0102261f, -0.0165139f, 0.0221797f}},
        {"powerUp",
         30870,
         0.3137821f,
         {0.2688399f, -0.2095447f, -0.1586692f, 0.1219737f, 0.1025637f, 0.1024026f, 0.1215087f, -0.1583069f,
          -0.2086318f, 0.2678267f, 0.2315326f, 0.0911232f}},
        {"aiDead",
         57329,
         0.1860371f,
         {0.1173281f, 0.0813816f, -0.3818260f, -0.0703639f, -0.0142433f, -0.0223675f, 0.0151011f, 0.0343708f,
          -0.1667861f, 0.1146063f, -0.1084431f, 0.0498328f}},
        {"rewardPointer",
         2205,
         0.0966082f,
         {0.3170441f, 0.1695572f, 0.0906803f, -0.0486616f, -0.0260246f, -0.0139181f, 0.0074689f, 0.0039944f,
          0.0021362f, -0.0011464f, 0.0000000f, 0.0000000f}},
        {"music",
         378000,
         0.0923747f,
         {0.1617365f, 0.0000000f, -0.0469496f, 0.0384293f, 0.0000000f, 0.0133172f, 0.0163599f, 0.0000000f,
          -0.0623504f, 0.1786421f, 0.0000000f, 0.1436116f}},
    };
    for (const Golden& g : golden) {
        SCOPED_TRACE(g.cue);
        // d may refer to the clip's own storage after the pointer returned here is gone, so the
        // checks below need the bank to hold on to the clip.
        const auto& d = SoundBank::Clip(g.cue)->data();
        // Must come first: the sample positions below derive from the size, so with another length
        // they would compare different moments. A failure here ends the test, leaving later cues
        // unchecked.
        ASSERT_EQ(d.size(), g.samples);
        // Summed in double, because adding up to 378000 small squares in float would lose digits
        // that the 1e-5 tolerance needs.
        double energy = 0;
        for (float v : d) energy += double(v) * v;
        EXPECT_NEAR(std::sqrt(energy / d.size()), g.rms, 1e-5);
        // Takes the middle of twelve equal parts, multiplying before the integer division to keep
        // precision. For the click, 2645 * 1 / 24 gives sample 110 and 2645 * 23 / 24 gives 2534,
        // so the near-silent first and last samples are not used.
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_NEAR(d[(d.size() - 1) * (2 * k + 1) / 24], g.at[k], 1e-5f) << k;
    }
}

}  // namespace
