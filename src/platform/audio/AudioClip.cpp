/*
 * Makes clips from formulas or from WAV bytes. The synthesised ones are mono: lengths given by the
 * caller are bounded first, the samples are computed, then scaled to a peak or faded at the ends
 * where the sound needs it. Sines come from a rotating phasor that is recomputed at intervals.
 * Synthesis and loading both finish in Create, which checks the format through Misuse and zeroes
 * non-finite samples, while a failed load is logged and returns null.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/audio/detail/WavReader.h"
#include "platform/core/Assert.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeSeconds = 0.005f;
constexpr std::uintmax_t kMaxWavBytes = 256u << 20;

// Sample frames for a synthesised clip; a bad length is content, so it is logged and bounded.
std::size_t SynthFrames(const std::string& name, float seconds, int rate) {
    // The finite check is needed because a NaN fails both comparisons and would reach lround. It
    // also means that an infinite length gives an empty clip, not one cut to the maximum.
    if (!std::isfinite(seconds) || seconds < 0) {
        Debug::LogError("AudioClip '" + name + "': bad length, made an empty clip");
        return 0;
    }
    if (seconds > AudioClip::kMaxSynthSeconds) {
        Debug::LogError("AudioClip '" + name + "': length cut to " +
                        std::to_string(int(AudioClip::kMaxSynthSeconds)) + " seconds");
        seconds = AudioClip::kMaxSynthSeconds;
    }
    // At the length cap and the highest rate SynthRate lets through this is 600 * 192000 =
    // 115,200,000 frames, which still fits a 32-bit long.
    return static_cast<std::size_t>(std::lround(double(seconds) * rate));
}

int SynthRate(const std::string& name, int rate) {
    if (rate >= 8000 && rate <= 192000) return rate;
    Debug::LogError("AudioClip '" + name + "': bad sample rate " + std::to_string(rate) + ", using " +
                    std::to_string(AudioClip::kDefaultRate));
    return AudioClip::kDefaultRate;
}

// Zero stops the phase from advancing: a sine is then silent, while the other waveforms hold a
// constant level.
float SafeFrequency(float hz) {
    return std::isfinite(hz) && hz > 0 ? hz : 0.0f;
}

// Linear fades over the first and last few milliseconds.
void ApplyFades(std::vector<float>& s, int rate) {
    // Half the clip at most, so the two ramps can't overlap. At 44100 Hz the fade is 220 frames,
    // but a 100-frame clip gets 50. With fewer than two samples it is 0 and the loop, with its
    // division, is skipped. Neighbouring samples get different gains, so this suits mono data.
    const std::size_t fade = std::min(s.size() / 2, static_cast<std::size_t>(kFadeSeconds * rate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// Expects a phase in [0, 1), one cycle. The triangle starts at -1, crosses 0 at phase 0.25 and
// peaks at 1 at 0.5.
float Wave(Waveform w, double phase) {
    switch (w) {
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Sine:
        default:
            return static_cast<float>(std::sin(kTwoPi * phase));
    }
}

// e^(i·angle), turned by a fixed rotation each sample: the sine of a running phase without a sin call per
// sample. Set again from the exact angle every kResync samples, so rounding never builds up.
struct Phasor {
    double re = 1, im = 0;
    void Set(double angle) {
        re = std::cos(angle);
        im = std::sin(angle);
    }
    void Turn(const Phasor& by) {
        // A complex multiplication, which adds the two angles. The new real part is held in r
        // because the line for im still needs the old re.
        const double r = re * by.re - im * by.im;
        im = re * by.im + im * by.re;
        re = r;
    }
};
constexpr std::size_t kResync = 1024;

// Adds gain * sin(step * i) * exp(-decayPerSample * i) to every sample.
void AddDecayingSine(std::vector<double>& out, double step, double gain, double decayPerSample) {
    Phasor z, turn;
    turn.Set(step);
    const double fall = std::exp(-decayPerSample);
    double level = gain;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Index 0 takes this branch too, which gives z its starting angle. The level is recomputed
        // along with the angle, as its repeated multiplication also gathers rounding error.
        if (i % kResync == 0) {
            z.Set(step * double(i));
            level = gain * std::exp(-decayPerSample * double(i));
        }
        out[i] += z.im * level;
        z.Turn(turn);
        level *= fall;
    }
}

// The fractional part of a non-negative phase (what fmod(x, 1) gives, for less).
double Wrap(double x) {
    return x - std::floor(x);
}

void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    // An empty or silent clip is left alone; dividing by its zero peak would turn the samples into
    // NaN.
    if (top <= 0) return;
    const float g = peak / top;
    for (float& v : s) v *= g;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    if (channels != 1 && channels != 2) Misuse("AudioClip::Create takes 1 (mono) or 2 (stereo) channels");
    if (frequency <= 0) Misuse("AudioClip::Create needs a positive sample rate");
    // The channel count has to be checked before this, since a zero would be a division by zero
    // here.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        Misuse("AudioClip::Create: the sample count must be a multiple of the channel count");
    // A NaN or infinity would spread into any sum it is mixed into, so it becomes silence. Finite
    // values outside [-1, 1] are kept as they are.
    for (float& v : samples)
        if (!std::isfinite(v)) v = 0;
    // The constructor is private, so std::make_shared couldn't reach it.
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

AudioClipPtr AudioClip::Tone(std::string name, float seconds, float frequency, float volume,
                             Waveform waveform, int sampleRate) {
    const int rate = SynthRate(name, sampleRate);
    std::vector<float> s(SynthFrames(name, seconds, rate));
    const double hz = SafeFrequency(frequency);
    // A non-finite volume gives silence; even positive infinity becomes 0, not 1.
    const float gain = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (waveform == Waveform::Sine) {
        std::vector<double> v(s.size(), 0.0);
        // Gain 1 and decay 0 leave a steady sine. At 440 Hz and 44100 samples a second the step is
        // about 0.0627 radians.
        AddDecayingSine(v, kTwoPi * hz / rate, 1.0, 0.0);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = gain * static_cast<float>(v[i]);
    } else {
        // The phase is worked out from the index, not accumulated, so it doesn't drift. For 441 Hz
        // at 44100, sample 150 is at 1.5 cycles, which wraps to 0.5, and a square wave gives -1
        // there.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = gain * Wave(waveform, Wrap(hz * double(i) / rate));
    }
    ApplyFades(s, rate);
    return Create(std::move(name), std::move(s), 1, rate);
}

AudioClipPtr AudioClip::Click(std::string name) {
    const int rate = kDefaultRate;
    std::vector<float> s(static_cast<std::size_t>(0.015 * rate));
    std::vector<double> v(s.size(), 0.0);
    // The level drops by a factor of e every 110.25 samples, about six times over the 661 samples.
    // The sound starts at sin 0 and ends near 0.25% of its gain, so it goes without fades.
    AddDecayingSine(v, kTwoPi * 1800.0 / rate, 1.0, 1.0 / (0.0025 * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(v[i]);
    Normalise(s, 0.6f);
    return Create(std::move(name), std::move(s), 1, rate);
}

AudioClipPtr AudioClip::Chime(std::string name, float frequency, float seconds) {
    const int rate = kDefaultRate;
    std::vector<float> s(SynthFrames(name, seconds, rate));
    const double hz = SafeFrequency(frequency);
    // Bell-like partials; the higher ones die away sooner.
    struct Partial {
        double ratio, gain, decay;
    };
    constexpr Partial partials[] = {{1.0, 1.0, 3.0}, {2.76, 0.5, 5.0}, {5.40, 0.25, 8.0}, {8.93, 0.12, 12.0}};
    std::vector<double> v(s.size(), 0.0);
    // Decay is given per second and divided by the rate to get it per sample. After 0.6 seconds
    // the first partial is down to about 17% of its gain and the last to less than 0.1%.
    for (const auto& p : partials) AddDecayingSine(v, kTwoPi * hz * p.ratio / rate, p.gain, p.decay / rate);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(v[i]);
    // The gains add up to 1.87, so the raw sum can pass full scale; this brings the peak to 0.5.
    Normalise(s, 0.5f);
    ApplyFades(s, rate);
    return Create(std::move(name), std::move(s), 1, rate);
}

AudioClipPtr AudioClip::Sweep(std::string name, float seconds, float fromFrequency, float toFrequency) {
    const int rate = kDefaultRate;
    std::vector<float> s(SynthFrames(name, seconds, rate));
    const double from = SafeFrequency(fromFrequency), to = SafeFrequency(toFrequency);
    // The phase is kept exactly as a sum of the frequencies; its sine comes from a phasor turned by a step
    // that itself turns as the frequency glides.
    const double glide = s.size() > 1 ? (to - from) / double(s.size() - 1) : 0.0;
    Phasor z, step, stepTurn;
    // The angle added to the step at each sample. Going from 400 to 800 Hz over 4410 frames, the
    // frequency rises by 400 / 4409, about 0.09 Hz, per sample.
    stepTurn.Set(kTwoPi * glide / rate);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double k = s.size() > 1 ? double(i) / double(s.size() - 1) : 0.0;
        const double hz = from + (to - from) * k;
        if (i % kResync == 0) {
            z.Set(kTwoPi * phase);
            step.Set(kTwoPi * hz / rate);
        }
        s[i] = static_cast<float>(0.5 * z.im);
        // The order matters: phase and z both advance by this sample's frequency, and step is
        // turned last, ready for the next sample. Otherwise z would jump when it is set again from
        // phase.
        phase = Wrap(phase + hz / rate);
        z.Turn(step);
        step.Turn(stepTurn);
    }
    ApplyFades(s, rate);
    return Create(std::move(name), std::move(s), 1, rate);
}

AudioClipPtr AudioClip::NoiseBurst(std::string name, float seconds, std::uint32_t seed) {
    const int rate = kDefaultRate;
    std::vector<float> s(SynthFrames(name, seconds, rate));
    // A private xorshift: the noise is part of the sound's shape, not a draw from the game's generator.
    std::uint32_t x = seed ? seed : 1u;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Zero stays zero under these shifts, which is why seed 0 is replaced by 1; the two seeds
        // give the same noise.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = double(x) / 2147483648.0 - 1.0;
        // Measured against the clip's own length, so short and long bursts alike fall to about
        // e^-6, or 0.25%, by the end.
        const double k = double(i) / double(s.size());
        s[i] = static_cast<float>(0.5 * white * std::exp(-6.0 * k));
    }
    ApplyFades(s, rate);
    return Create(std::move(name), std::move(s), 1, rate);
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& path) {
    const std::string shown = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Debug::LogError("AudioClip: couldn't load '" + shown + "': " + ec.message());
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxWavBytes) {
        Debug::LogError("AudioClip: couldn't load '" + shown + "': file is larger than 256 MB");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A short read also sets the stream's fail state, so a file that shrank after its size was
    // taken is refused here.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Debug::LogError("AudioClip: couldn't load '" + shown + "': read failed");
        return nullptr;
    }
    std::string error;
    auto wav = detail::DecodeWav(bytes, error);
    if (!wav) {
        Debug::LogError("AudioClip: couldn't load '" + shown + "': " + error);
        return nullptr;
    }
    if (wav->truncated) Debug::LogWarning("AudioClip: '" + shown + "' is cut short; playing what is there");
    // The clip is named after the file without folder or extension: sounds/hit.wav becomes hit.
    return Create(path.stem().string(), std::move(wav->samples), wav->channels, wav->frequency);
}

AudioClipPtr AudioClip::LoadWav(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    auto wav = detail::DecodeWav(bytes, error);
    if (!wav) {
        Debug::LogError("AudioClip: couldn't load '" + name + "': " + error);
        return nullptr;
    }
    if (wav->truncated) Debug::LogWarning("AudioClip: '" + name + "' is cut short; playing what is there");
    return Create(std::move(name), std::move(wav->samples), wav->channels, wav->frequency);
}

float AudioClip::Peak() const {
    float top = 0;
    for (float v : data_) top = std::max(top, std::abs(v));
    return top;
}

}  // namespace platform
