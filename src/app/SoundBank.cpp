/*
 * Turns cue names into sampled clips by arithmetic alone. Make matches a name to a recipe, which
 * layers pitched voices and noise bursts into one Synth buffer; Done then scales and fades that
 * buffer and moves it into a clip. Clip puts a locked cache in front of Make, so a cue is built on
 * its first request and later requests share the result, whichever thread they come from. Fill
 * uses Clip to supply an audio manager's empty slots.
 */
#include "app/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Scripts/AudioManager.h"

namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
constexpr int kRate = AudioClip::kDefaultRate;

// A fixed-length sample buffer that voices are added into. What runs past the end is dropped,
// while a start must not be negative because it becomes an index. Done moves the samples out, so
// it comes last.
struct Synth {
    std::vector<float> s;
    explicit Synth(float seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
    // Adds a tone whose frequency and level follow functions of time since its start.
    template <class Freq, class Level, class Wave>
    void Voice(float start, float length, Freq freq, Level level, Wave wave) {
        // The phase is accumulated sample by sample so that a gliding pitch stays true. Computing
        // t * freq(t) instead would double the glide: for 380 + 2600 t the heard frequency would
        // be 380 + 5200 t.
        float phase = 0;
        const int first = static_cast<int>(start * kRate), count = static_cast<int>(length * kRate);
        for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
            const float t = static_cast<float>(i) / kRate;
            phase += freq(t) / kRate;
            // A step is under a cycle, so this is phase - floor(phase) without the call.
            while (phase >= 1) phase -= 1;
            while (phase < 0) phase += 1;
            s[static_cast<std::size_t>(first + i)] += wave(phase) * level(t);
        }
    }
    // The same seed gives the same samples on every run. The decay is a rate per second, so 200
    // falls to about 37% in 5 ms. A smooth near 1 makes the noise duller and also weaker, as each
    // new sample counts for only 1 - smooth.
    void Noise(float start, float length, float level, float decay, std::uint32_t seed, float smooth = 0) {
        float held = 0;
        const int first = static_cast<int>(start * kRate), count = static_cast<int>(length * kRate);
        for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits run from 0 to 16777215; dividing by 2^23 and subtracting 1 maps
            // them to -1 up to just below 1.
            const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            held = held * smooth + white * (1 - smooth);  // one-pole low-pass
            const float t = static_cast<float>(i) / kRate;
            s[static_cast<std::size_t>(first + i)] += held * level * std::exp(-t * decay);
        }
    }
    AudioClipPtr Done(const char* name, float peak = 0.8f) {
        float top = 0;
        for (float v : s) top = std::max(top, std::fabs(v));
        // Levels in the recipes are therefore only relative: a sum that peaks at 1.6 is halved to
        // reach 0.8. A silent buffer is left alone, which avoids dividing by zero.
        if (top > 0)
            for (float& v : s) v *= peak / top;
        // Short fades so nothing starts or stops with a pop.
        const std::size_t fade = std::min<std::size_t>(s.size() / 4, 64);
        for (std::size_t i = 0; i < fade; ++i) {
            const float k = static_cast<float>(i) / fade;
            s[i] *= k;
            s[s.size() - 1 - i] *= k;
        }
        return AudioClip::Create(name, std::move(s), 1, kRate);
    }
};

// One cycle of a sine, read between its points: sin(2 pi p) for any p >= 0, within 3e-7.
struct SineTable {
    static constexpr int kPoints = 4096;
    float v[kPoints + 1];
    SineTable() {
        for (int i = 0; i <= kPoints; ++i)
            v[i] = static_cast<float>(std::sin(6.283185307179586 * i / kPoints));
    }
};
const SineTable& Table() {
    static const SineTable table;
    return table;
}

// Whole cycles are removed first, so 2.25 reads point 1024 and gives 1, and -0.25 becomes 0.75,
// reads point 3072 and gives -1.
float Sine(float p) {
    int whole = static_cast<int>(p);
    if (static_cast<float>(whole) > p) --whole;  // below zero: truncation went up
    const float x = (p - static_cast<float>(whole)) * SineTable::kPoints;
    // A tiny negative p can round to a full 4096 here; the clamp keeps i + 1 inside the table.
    const int i = std::min(static_cast<int>(x), SineTable::kPoints - 1);
    const float* v = Table().v;
    return v[i] + (v[i + 1] - v[i]) * (x - static_cast<float>(i));
}
float Tri(float p) {
    return 4 * std::fabs(p - 0.5f) - 1;
}
float Square(float p) {
    return p < 0.5f ? 0.6f : -0.6f;
}
float Saw(float p) {
    return 2 * p - 1;
}
auto Const(float v) {
    return [v](float) { return v; };
}
// The decay runs from t = 0, under the attack ramp as well: with a decay of 10, a note cut after
// 0.08 s stops at about 45%. The attack is a divisor and must not be zero.
auto Pluck(float decay, float attack = 0.005f) {
    return [=](float t) { return std::min(t / attack, 1.0f) * std::exp(-t * decay); };
}
// Equal temperament: 3 gives 440 * 2^0.25, about 523 Hz (C5), and subtracting 12 halves the
// frequency.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// Names match exactly, case included. A new cue needs a branch here, and an entry in kCues if the
// start-up worker is to prepare it.
AudioClipPtr Make(std::string_view name) {
    if (name == "click") {
        Synth x(0.06f);
        x.Voice(0, 0.05f, Const(1800), Pluck(90, 0.001f), Sine);
        x.Noise(0, 0.02f, 0.4f, 200, 7);
        return x.Done("click", 0.6f);
    }
    if (name == "panelOpen" || name == "panelClose") {
        const bool open = name == "panelOpen";
        Synth x(0.22f);
        // Opening rises from 380 to 952 Hz, closing falls from 900 to 394 Hz. The level follows
        // half a sine cycle, so it is zero at both ends.
        x.Voice(
            0, 0.22f, [open](float t) { return open ? 380 + 2600 * t : 900 - 2300 * t; },
            [](float t) { return Sine(std::min(t / 0.22f, 1.0f) * 0.5f); }, Tri);
        x.Noise(0, 0.2f, 0.15f, 12, open ? 3 : 4, 0.9f);  // a soft whoosh
        return x.Done(open ? "panelOpen" : "panelClose", 0.55f);
    }
    if (name == "coin") {
        Synth x(0.45f);
        x.Voice(0, 0.08f, Const(Note(14)), Pluck(10), Square);     // B5
        x.Voice(0.08f, 0.37f, Const(Note(19)), Pluck(7), Square);  // E6
        return x.Done("coin", 0.5f);
    }
    if (name == "cry") {
        // Three wailing "waah"s: a buzzy voice gliding down with a trembling pitch.
        Synth x(1.8f);
        for (int i = 0; i < 3; ++i)
            x.Voice(
                0.6f * i, 0.52f, [](float t) { return (520 - 160 * t) * (1 + 0.03f * Sine(t * 7)); },
                [](float t) {
                    return std::min(t / 0.06f, 1.0f) * std::max(0.0f, 1 - t / 0.52f) *
                           (0.7f + 0.3f * Sine(t * 3));
                },
                [](float p) { return 0.6f * Saw(p) + 0.4f * Sine(p * 2); });
        return x.Done("cry", 0.6f);
    }
    if (name == "laugh") {
        // "Ha-ha-ha-ha-ha": short bright bursts falling in pitch.
        Synth x(1.0f);
        for (int i = 0; i < 5; ++i) {
            const float f = 620 - 35.0f * i;
            x.Voice(
                0.17f * i, 0.12f, [f](float t) { return f * (1 + 0.4f * t); },
                [](float t) { return Sine(std::min(t / 0.12f, 1.0f) * 0.5f); },
                [](float p) { return 0.5f * Saw(p) + 0.5f * Sine(p); });
            x.Noise(0.17f * i, 0.03f, 0.25f, 60, 11 + i);  // the "h"
        }
        return x.Done("laugh", 0.6f);
    }
    if (name == "happy") {
        Synth x(0.7f);
        const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
        for (int i = 0; i < 4; ++i) x.Voice(0.1f * i, 0.4f, Const(Note(notes[i])), Pluck(8), Tri);
        return x.Done("happy", 0.55f);
    }
    if (name == "footstep") {
        Synth x(0.12f);
        x.Noise(0, 0.1f, 1.0f, 45, 21, 0.96f);  // dull, low
        x.Voice(
            0, 0.08f, [](float t) { return 110 - 400 * t; }, Pluck(40), Sine);
        return x.Done("footstep", 0.5f);
    }
    if (name == "putItem") {
        Synth x(0.25f);
        x.Voice(
            0, 0.2f, [](float t) { return 320 * std::exp(-t * 9) + 90; }, Pluck(18, 0.002f), Sine);
        x.Noise(0, 0.02f, 0.3f, 150, 5, 0.5f);
        return x.Done("putItem", 0.7f);
    }
    if (name == "timeUp") {
        // An alarm: three high-low beeps.
        Synth x(1.5f);
        for (int i = 0; i < 6; ++i)
            x.Voice(
                0.25f * i, 0.2f, Const(i % 2 ? 660.0f : 880.0f),
                [](float t) { return t < 0.18f ? 1.0f : 0.0f; }, Square);
        return x.Done("timeUp", 0.5f);
    }
    if (name == "levelComplete") {
        Synth x(2.0f);
        const int notes[] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i) x.Voice(0.14f * i, 0.3f, Const(Note(notes[i])), Pluck(6), Square);
        for (int n : {3, 7, 10, 15})
            x.Voice(0.6f, 1.4f, Const(Note(n)), Pluck(2.2f, 0.02f), Tri);  // the final chord
        return x.Done("levelComplete", 0.6f);
    }
    if (name == "powerUp") {
        Synth x(0.7f);
        // The pitch climbs two octaves, from 300 to 1200 Hz; the level's last factor drops below 1
        // at 0.575 s and reaches zero at 0.7 s.
        x.Voice(
            0, 0.7f, [](float t) { return 300 * std::pow(4.0f, t / 0.7f); },
            [](float t) { return (0.6f + 0.4f * Sine(t * 18)) * std::min(1.0f, (0.7f - t) * 8); }, Square);
        return x.Done("powerUp", 0.5f);
    }
    if (name == "aiDead") {
        // A sad "wah wah wah".
        Synth x(1.3f);
        const int notes[] = {-2, -3, -4};
        for (int i = 0; i < 3; ++i)
            x.Voice(
                0.35f * i, i == 2 ? 0.6f : 0.3f,
                [n = notes[i], i](float t) { return Note(n - 12) * (i == 2 ? 1 - 0.06f * t : 1.0f); },
                [](float t) { return std::min(t / 0.04f, 1.0f) * (0.6f + 0.4f * Sine(t * 5)); }, Saw);
        return x.Done("aiDead", 0.5f);
    }
    if (name == "rewardPointer") {
        Synth x(0.05f);
        x.Voice(0, 0.04f, Const(2600), Pluck(150, 0.0005f), Square);
        return x.Done("rewardPointer", 0.4f);
    }
    if (name == "music") {
        // A bouncy loop in C major: bass, off-beat chords and a little tune, an exact number of bars
        // so the loop point falls on the downbeat.
        const float beat = 60.0f / SoundBank::kMusicBpm;
        const int beats = SoundBank::kMusicBars * 4;
        Synth x(beat * beats);
        // One root and one chord per bar, one tune note per beat. With four bars, b runs to 15 and
        // bar to 3, the last entries; raising kMusicBars without extending these arrays would read
        // past them.
        const int roots[] = {-9, -4, -7, -2};  // C, F, A minor... as I–IV–vi–V in C: C F Am G
        const int chords[][3] = {{3, 7, 10}, {8, 12, 15}, {0, 3, 7}, {10, 14, 17}};
        const int tune[] = {15, 17, 19, 15, 20, 19, 17, 15, 12, 15, 17, 19, 17, 15, 14, 10};
        // Every layer ends within nine tenths of its beat, so no note is cut off at the loop
        // point.
        for (int b = 0; b < beats; ++b) {
            const int bar = b / 4;
            const float at = b * beat;
            x.Voice(at, beat * 0.9f, Const(Note(roots[bar] - 12)), Pluck(5), Tri);
            for (int n : chords[bar])
                x.Voice(at + beat * 0.5f, beat * 0.4f, Const(Note(n - 12)), Pluck(9), Square);
            x.Voice(at, beat * 0.8f, Const(Note(tune[b])), Pluck(4, 0.01f),
                    [](float p) { return 0.6f * Tri(p) + 0.4f * Sine(p * 2); });
            x.Noise(at + beat * 0.5f, 0.05f, 0.12f, 80, 100 + b);  // hi-hat
        }
        AudioClipPtr clip = x.Done("music", 0.45f);
        return clip;
    }
    return nullptr;
}

}  // namespace

// The lock stays held during synthesis, so two threads asking for one cue cannot both build it,
// but a caller wanting another cue waits too. Unknown names are not stored and go through Make
// again.
platform::AudioClipPtr SoundBank::Clip(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    std::lock_guard guard(lock);
    if (auto it = made.find(name); it != made.end()) return it->second;
    AudioClipPtr clip = Make(name);
    if (clip) made.emplace(std::string(name), clip);
    return clip;
}

// Can run every frame: a slot that already holds a clip is skipped, so clips a scene set itself
// survive. A cue not made yet is synthesised on the calling thread; the window loop avoids that by
// waiting for its worker first.
int SoundBank::Fill(AudioManager& m) {
    int filled = 0;
    auto fill = [&](AudioClipPtr& slot, const char* cue) {
        if (slot) return;
        slot = Clip(cue);
        ++filled;
    };
    fill(m.buttonClick, "click");
    fill(m.GamePlay, "music");
    fill(m.levelComplete, "levelComplete");
    fill(m.BabyCry, "cry");
    fill(m.TimeUp, "timeUp");
    fill(m.putItem, "putItem");
    fill(m.happy, "happy");
    fill(m.aiDead, "aiDead");
    fill(m.collectingSound, "coin");
    fill(m.powerUp, "powerUp");
    fill(m.babyLaugh, "laugh");
    fill(m.rewardPointer, "rewardPointer");
    fill(m.panelOpen, "panelOpen");
    fill(m.panelClose, "panelClose");
    return filled;
}
