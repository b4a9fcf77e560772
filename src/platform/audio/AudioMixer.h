#pragma once
// The engine's audio service: keeps the audio clock, knows every enabled AudioSource, drops finished
// voices and, at the end of each frame, hands the output back end a snapshot of what sounds.
// The back end is silent unless the app opens the device; timing is the same either way, so headless
// runs and tests behave like a run with sound.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"

namespace platform {

class AudioSource;
namespace detail {
class AudioBackend;
struct MixSnapshot;
}  // namespace detail

class AudioMixer : public EngineService {
  public:
    AudioMixer();
    ~AudioMixer() override;
    FrameOrder Order() const override { return FrameOrder::Audio; }

    // Switches to the SDL audio device; when none can be opened, logs why and stays silent.
    bool OpenDevice();
    void UseSilent();
    bool deviceOpen() const;
    const char* backendName() const;

    // Seconds on the engine's unscaled clock, held while paused.
    double audioTime() const;
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float value);  // clamped to [0, 1]
    bool paused() const { return paused_; }
    void SetPaused(bool value);

    std::size_t sourceCount() const { return sources_.size(); }
    // What the device would be handed now.
    std::shared_ptr<detail::MixSnapshot> BuildSnapshot() const;

    void OnEndOfFrame() override;

  private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    std::uint64_t NextVoiceId() { return ++lastVoiceId_; }

    std::vector<AudioSource*> sources_;
    std::unique_ptr<detail::AudioBackend> backend_;
    float masterVolume_ = 1;
    bool paused_ = false;
    double pauseStart_ = 0;
    double pausedTotal_ = 0;
    std::uint64_t lastVoiceId_ = 0;
};

}  // namespace platform
