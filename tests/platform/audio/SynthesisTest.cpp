// The synthesised cues sound as their formulas say: every sample matches a plain per-sample sin/exp
// rendering of the same formula within a small tolerance, however long the clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = AudioClip::kDefaultRate;

// Rounds instead of truncating: 1.0f / kRate times kRate may land just under 1 and must still give
// one frame.
std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::lround(double(seconds) * kRate));
}
// Applies a linear 5 ms ramp at both ends, which makes the first and last samples exactly 0.
// Capping the ramp at half the length keeps the two from overlapping, and a one-sample clip gets a
// ramp of 0, so the loop and its division are skipped.
void Fades(std::vector<float>& s) {
    const std::size_t fade = std::min(s.size() / 2, static_cast<std::size_t>(0.005f * kRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}
// Scales the samples so that the largest magnitude equals peak. Silence is left alone, as it would
// divide by zero.
void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

std::vector<float> ToneReference(float seconds, double hz, float gain, Waveform w) {
    std::vector<float> s(Frames(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The phase comes from the index each time instead of a running sum, so no error builds up
        // over a long clip.
        const double p = std::fmod(hz * double(i) / kRate, 1.0);
        // With p from 0 up to 1, the triangle runs from -1 at p = 0 through 1 at p = 0.5 and back,
        // while the saw climbs from -1 towards 1.
        const double v = w == Waveform::Sine       ? std::sin(kTwoPi * p)
                         : w == Waveform::Square   ? (p < 0.5 ? 1.0 : -1.0)
                         : w == Waveform::Triangle ? 1.0 - 4.0 * std::abs(p - 0.5)
                                                   : 2.0 * p - 1.0;
        s[i] = gain * static_cast<float>(v);
    }
    Fades(s);
    return s;
}
std::vector<float> ClickReference() {
    // This length is truncated, not rounded as in Frames.
    std::vector<float> s(static_cast<std::size_t>(0.015 * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The level falls by a factor of e every 2.5 ms, so by 15 ms it is near e^-6, about
        // 0.0025. No fade is applied to the click.
        s[i] = static_cast<float>(std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.0025));
    }
    Normalise(s, 0.6f);
    return s;
}
std::vector<float> ChimeReference(double hz, float seconds) {
    std::vector<float> s(Frames(seconds));
    // Each row holds a frequency multiple, an amplitude and a decay rate per second. For a 660 Hz
    // chime the second row is 1821.6 Hz at half strength, down by a factor of e after 0.2 s.
    const double partials[][3] = {{1.0, 1.0, 3.0}, {2.76, 0.5, 5.0}, {5.40, 0.25, 8.0}, {8.93, 0.12, 12.0}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(kTwoPi * hz * p[0] * t) * std::exp(-p[2] * t);
        s[i] = static_cast<float>(v);
    }
    // The peak is measured before the fades, so swapping these two calls could change the gain of
    // the whole clip.
    Normalise(s, 0.5f);
    Fades(s);
    return s;
}
std::vector<float> SweepReference(float seconds, double from, double to) {
    std::vector<float> s(Frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Runs from 0 at the first sample to 1 at the last; a single sample takes 0 to avoid
        // dividing 0 by 0.
        const double k = s.size() > 1 ? double(i) / double(s.size() - 1) : 0.0;
        s[i] = static_cast<float>(0.5 * std::sin(kTwoPi * phase));
        // Summing the momentary frequency keeps the phase continuous as the pitch moves. Halfway
        // through a 700 to 350 sweep each step adds 525 / kRate of a cycle. The step comes after
        // the sample is written, so the first sample has phase 0.
        phase = std::fmod(phase + (from + (to - from) * k) / kRate, 1.0);
    }
    Fades(s);
    return s;
}

// Both sides are functions, so the samples of a row are rendered only when its turn comes.
struct Case {
    std::string name;
    std::function<AudioClipPtr()> make;
    std::function<std::vector<float>()> reference;
};

TEST(SynthesisTest, EverySampleMatchesTheFormula) {
    Engine engine{EngineOptions{.echoLog = false}};
    // The long rows would expose error that grows with length. 1234.5 is exact in both float and
    // double, so the clip and its reference share one frequency.
    const std::vector<Case> cases = {
        {"sine tone", [] { return AudioClip::Tone("t", 1.0f, 220, 0.2f); },
         [] { return ToneReference(1.0f, 220, 0.2f, Waveform::Sine); }},
        {"long sine tone", [] { return AudioClip::Tone("t", 6.0f, 1234.5f, 0.5f); },
         [] { return ToneReference(6.0f, 1234.5, 0.5f, Waveform::Sine); }},
        {"triangle music", [] { return AudioClip::Tone("m", 4.0f, 196, 0.08f, Waveform::Triangle); },
         [] { return ToneReference(4.0f, 196, 0.08f, Waveform::Triangle); }},
        {"square tone", [] { return AudioClip::Tone("s", 0.5f, 330, 0.3f, Waveform::Square); },
         [] { return ToneReference(0.5f, 330, 0.3f, Waveform::Square); }},
        {"saw tone", [] { return AudioClip::Tone("w", 0.5f, 97, 0.3f, Waveform::Saw); },
         [] { return ToneReference(0.5f, 97, 0.3f, Waveform::Saw); }},
        {"click", [] { return AudioClip::Click("c"); }, [] { return ClickReference(); }},
        {"low long chime", [] { return AudioClip::Chime("c", 660, 1.2f); },
         [] { return ChimeReference(660, 1.2f); }},
        {"high short chime", [] { return AudioClip::Chime("c", 1500, 0.4f); },
         [] { return ChimeReference(1500, 0.4f); }},
        {"falling sweep", [] { return AudioClip::Sweep("s", 0.8f, 700, 350); },
         [] { return SweepReference(0.8f, 700, 350); }},
        {"rising long sweep", [] { return AudioClip::Sweep("s", 5.0f, 300, 4000); },
         [] { return SweepReference(5.0f, 300, 4000); }},
        {"one-sample sweep", [] { return AudioClip::Sweep("s", 1.0f / kRate, 300, 1200); },
         [] { return SweepReference(1.0f / kRate, 300, 1200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClipPtr clip = c.make();
        const std::vector<float> want = c.reference();
        // Must stop the test on a mismatch, because the loop below indexes both arrays by the
        // length of want.
        ASSERT_EQ(clip->data().size(), want.size());
        float worst = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            worst = std::max(worst, std::abs(clip->data()[i] - want[i]));
        // Checking only the largest gap gives one failure per clip instead of one per sample. The
        // limit is about 17 float steps for values just above 0.5.
        EXPECT_LT(worst, 1e-6f);
    }
}

}  // namespace
