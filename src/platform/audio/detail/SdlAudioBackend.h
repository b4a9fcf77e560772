#pragma once
// Output to the default SDL audio device. SDL calls Fill on its own thread; the only thing shared with
// the main thread is the hand-over slot for the latest snapshot, under a mutex held for a pointer swap.
// Snapshots the device is done with go back to the main thread to be freed there.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/detail/AudioBackend.h"
#include "platform/audio/detail/MixRenderer.h"

namespace platform::detail {

class SdlAudioBackend final : public AudioBackend {
  public:
    // Null on failure, with error set to SDL's reason.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool wantsSnapshots() const override { return true; }
    void Submit(std::shared_ptr<const MixSnapshot> snapshot) override;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    const std::string& driver() const { return driver_; }

  private:
    SdlAudioBackend() = default;
    static void Callback(void* self, std::uint8_t* stream, int length);
    void Fill(float* out, int frames);

    std::uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    std::string driver_;
    std::mutex mutex_;
    std::shared_ptr<const MixSnapshot> pending_;  // guarded: newest snapshot not yet taken
    std::shared_ptr<const MixSnapshot> retired_;  // guarded: taken over by a newer one, freed by Submit
    std::shared_ptr<const MixSnapshot> current_;  // device thread
    std::unique_ptr<MixRenderer> renderer_;       // device thread once the device runs
};

}  // namespace platform::detail
