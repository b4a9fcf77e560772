#pragma once
// Sound data: a name and interleaved mono or stereo float samples at a sample rate. A clip never
// changes once made and is shared by the sources that play it and by the audio device thread, so it
// is handed out as a shared pointer. Clips are synthesised (tones and a few cue sounds) or loaded from
// a WAV file; a file that cannot be read gives a null clip and an error line, never a crash.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw };

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
  public:
    static constexpr int kDefaultRate = 44100;
    // Synthesised clips longer than this are cut to it (a bad content value must not eat the memory).
    static constexpr float kMaxSynthSeconds = 600.0f;

    // Interleaved samples; channels must be 1 or 2, frequency positive, and the sample count a
    // multiple of the channel count.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels, int frequency);

    // A steady tone with short fades at both ends so it starts and stops without a pop.
    static AudioClipPtr Tone(std::string name, float seconds, float frequency, float volume = 0.5f,
                             Waveform waveform = Waveform::Sine, int sampleRate = kDefaultRate);
    // Cue sounds for buttons, rewards, alerts and impacts.
    static AudioClipPtr Click(std::string name);
    static AudioClipPtr Chime(std::string name, float frequency = 880.0f, float seconds = 0.6f);
    static AudioClipPtr Sweep(std::string name, float seconds, float fromFrequency, float toFrequency);
    // Decaying noise; the same seed always gives the same samples.
    static AudioClipPtr NoiseBurst(std::string name, float seconds, std::uint32_t seed = 1);

    // PCM (8, 16, 24, 32 bit) or float (32, 64 bit) WAV, mono or stereo. Null on failure, logged.
    static AudioClipPtr LoadWav(const std::filesystem::path& path);
    static AudioClipPtr LoadWav(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return frequency_ > 0 ? double(samples()) / frequency_ : 0.0; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    int samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }
    const std::vector<float>& data() const { return data_; }
    // Largest absolute sample value.
    float Peak() const;

  private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace platform
