#include "platform/audio/detail/SdlAudioBackend.h"

#include <SDL.h>

namespace platform::detail {

namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = [](void* self, Uint8* stream, int length) { Callback(self, stream, length); };
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to this format, so the callback always sees float stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    backend->rate_ = have.freq;
    backend->channels_ = have.channels;
    if (const char* driver = SDL_GetCurrentAudioDriver()) backend->driver_ = driver;
    // The device opens paused, so the renderer is in place before the first callback.
    backend->renderer_ = std::make_unique<MixRenderer>(have.freq, have.channels);
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // returns once the callback has finished
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Submit(std::shared_ptr<const MixSnapshot> snapshot) {
    std::shared_ptr<const MixSnapshot> unused, done;
    {
        std::lock_guard lock(mutex_);
        unused = std::move(pending_);
        done = std::move(retired_);
        pending_ = std::move(snapshot);
    }
    // unused and done are freed here, on the main thread, outside the lock.
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const int frames = length / int(sizeof(float)) / backend.channels_;
    backend.Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Fill(float* out, int frames) {
    {
        std::lock_guard lock(mutex_);
        if (pending_) {
            retired_ = std::move(current_);  // Submit cleared the slot when it set pending_
            current_ = std::move(pending_);
        }
    }
    renderer_->Render(current_.get(), out, frames);
}

}  // namespace platform::detail
