/*
 * Derives an audio clock from the engine's unscaled time and turns the registered sources into
 * snapshots for a back end. At the end of a frame finished voices are retired first, then a
 * snapshot is submitted if the back end wants one. A silent back end is installed at construction
 * and later ones replace it whole, so the other methods use backend_ without a null check.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/MixSnapshot.h"
#include "platform/audio/detail/SdlAudioBackend.h"
#include "platform/audio/detail/SilentAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace platform {

AudioMixer::AudioMixer() : backend_(std::make_unique<detail::SilentAudioBackend>()) {}

// Defaulted here, not in the header, because destroying backend_ needs the complete type that the
// header only forward-declares.
AudioMixer::~AudioMixer() = default;

bool AudioMixer::OpenDevice() {
    if (deviceOpen()) return true;
    std::string error;
    auto device = detail::SdlAudioBackend::Open(error);
    if (!device) {
        Debug::LogWarning("Audio device couldn't be opened (" + error + "); sound is off");
        return false;
    }
    Debug::Log("Audio device open: " + device->driver() + ", " + std::to_string(device->rate()) + " Hz, " +
               std::to_string(device->channels()) + " channels");
    backend_ = std::move(device);
    return true;
}

void AudioMixer::UseSilent() {
    backend_ = std::make_unique<detail::SilentAudioBackend>();
}

bool AudioMixer::deviceOpen() const {
    return backend_->wantsSnapshots();
}

double AudioMixer::audioTime() const {
    const double now = Engine::Current().clock().unscaledTime;
    // Paused at 10 and resumed at 14, the clock reads 10 throughout the pause, and at engine time
    // 20 it reads 20 - 4 = 16.
    return now - pausedTotal_ - (paused_ ? now - pauseStart_ : 0.0);
}

void AudioMixer::SetMasterVolume(float value) {
    if (std::isfinite(value)) masterVolume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioMixer::SetPaused(bool value) {
    // Pausing twice must not move pauseStart_, or the held clock would jump forward.
    if (paused_ == value) return;
    const double now = Engine::Current().clock().unscaledTime;
    if (value) {
        pauseStart_ = now;
    } else {
        pausedTotal_ += now - pauseStart_;
    }
    paused_ = value;
}

void AudioMixer::Register(AudioSource& source) {
    // A source listed twice would put its voices into the snapshot twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

const char* AudioMixer::backendName() const {
    return backend_->name();
}

std::shared_ptr<detail::MixSnapshot> AudioMixer::BuildSnapshot() const {
    auto snapshot = std::make_shared<detail::MixSnapshot>();
    snapshot->masterVolume = masterVolume_;
    snapshot->masterPaused = paused_;
    const double now = audioTime();
    for (const AudioSource* source : sources_) {
        auto add = [&](const AudioSource::Voice& v, bool looping) {
            // Skipped, not removed, since this method is const and may be called before finished
            // voices have been retired.
            if (source->Ended(v, looping, now)) return;
            detail::MixVoice out;
            out.id = v.id;
            out.clip = v.clip;
            out.position = source->PositionOf(v, looping, now);
            out.seek = v.seek;
            // A muted voice is still sent, at zero gain, so its play head moves on and unmuting
            // picks up mid-sound.
            out.gain = source->mute ? 0.0f : source->volume_ * v.volumeScale;
            out.pitch = source->pitch_;
            out.loop = looping;
            out.paused = v.paused;
            snapshot->voices.push_back(std::move(out));
        };
        if (source->main_) add(*source->main_, source->loop_);
        for (const auto& v : source->oneShots_) add(v, false);
    }
    return snapshot;
}

void AudioMixer::OnEndOfFrame() {
    const double now = audioTime();
    for (AudioSource* source : sources_) source->Retire(now);
    if (backend_->wantsSnapshots()) backend_->Submit(BuildSnapshot());
}

}  // namespace platform
