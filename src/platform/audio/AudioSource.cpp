/*
 * Plays a main voice and layered one-shots without stepping them. A voice stores a position and
 * the audio time it was taken at, and the present position is computed from these and the pitch.
 * Whatever would bend that straight line, such as a pause, a seek or a change of pitch or loop,
 * first writes a new position and time. Finished voices are dropped by Retire, which the mixer
 * calls each frame and several methods call before they act.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
// Frame times add up in floating point; a sound counts as finished this close to its end.
constexpr double kEndTolerance = 1e-6;

// A disabled source plays nothing; the attempt is logged.
bool WarnIfDisabled(const AudioSource& source) {
    if (source.isActiveAndEnabled()) return false;
    Debug::LogWarning("Can not play a disabled audio source on '" + source.gameObject().name + "'");
    return true;
}
}  // namespace

AudioSource::Voice AudioSource::NewVoice(std::uint64_t id, AudioClipPtr clip, double now) {
    Voice voice;
    voice.id = id;
    voice.clip = std::move(clip);
    voice.since = now;
    return voice;
}

AudioSource::~AudioSource() {
    // OnDisable clears registered_, so this matters when the source is destroyed while still
    // registered. The engine or its mixer may already be gone by then.
    if (!registered_ || !Engine::Exists()) return;
    if (auto* mixer = Engine::Current().FindService<AudioMixer>()) mixer->Unregister(*this);
}

AudioMixer& AudioSource::Mixer() {
    return Engine::Current().Service<AudioMixer>();
}

void AudioSource::OnEnable() {
    Mixer().Register(*this);
    registered_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* mixer = Engine::Current().FindService<AudioMixer>()) mixer->Unregister(*this);
    registered_ = false;
}

double AudioSource::PositionOf(const Voice& voice, bool looping, double now) const {
    double p = voice.position;
    // With position 2, since 10, now 14 and pitch 1.5 this gives 2 + 4 * 1.5 = 8; looping a
    // 5-second clip, it wraps to 3. A paused voice ignores the time passed.
    if (!voice.paused) p += (now - voice.since) * pitch_;
    const double length = voice.clip->lengthSeconds();
    if (looping && length > 0) p = std::fmod(p, length);
    return p;
}

bool AudioSource::Ended(const Voice& voice, bool looping, double now) const {
    const double length = voice.clip->lengthSeconds();
    // Comes before the loop test, so an empty clip ends even when looping.
    if (length <= 0) return true;
    if (looping) return false;
    return PositionOf(voice, false, now) >= length - kEndTolerance;
}

void AudioSource::Retire(double now) {
    if (main_ && Ended(*main_, loop_, now)) main_.reset();
    std::erase_if(oneShots_, [&](const Voice& v) { return Ended(v, false, now); });
}

void AudioSource::Rebase(double now) {
    // Finished voices go first, or a change of loop or pitch could bring one back.
    Retire(now);
    auto rebase = [&](Voice& v, bool looping) {
        v.position = PositionOf(v, looping, now);
        v.since = now;
    };
    if (main_) rebase(*main_, loop_);
    for (auto& v : oneShots_) rebase(v, false);
}

void AudioSource::SetVolume(float value) {
    if (std::isfinite(value)) volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    if (!std::isfinite(value)) return;
    value = std::clamp(value, 0.0f, kMaxPitch);
    if (value == pitch_) return;
    // Must run before pitch_ changes, as it uses the old pitch for the time already played. Four
    // seconds in, going from pitch 1 to 2 keeps the position at 4; without this it would read 8.
    Rebase(Mixer().audioTime());
    pitch_ = value;
}

void AudioSource::SetLoop(bool value) {
    if (value == loop_) return;
    // Uses the old loop setting, so the position is wrapped first. A loop 12 seconds into a
    // 5-second clip is stored as 2 and plays its last 3 seconds; unwrapped, it would count as
    // ended at once.
    Rebase(Mixer().audioTime());
    loop_ = value;
}

void AudioSource::Play() {
    if (WarnIfDisabled(*this)) return;
    AudioMixer& mixer = Mixer();
    const double now = mixer.audioTime();
    Retire(now);
    for (auto& v : oneShots_)
        if (v.paused) {
            v.paused = false;
            // Moves the reference time up to now, or the time spent paused would count as played.
            v.since = now;
        }
    // Done before the clip test, so Play with no clip still ends the main voice.
    main_.reset();
    if (!clip) return;
    main_ = NewVoice(mixer.NextVoiceId(), clip, now);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip on '" + gameObject().name + "'");
        return;
    }
    if (WarnIfDisabled(*this)) return;
    AudioMixer& mixer = Mixer();
    const double now = mixer.audioTime();
    Retire(now);
    // Finished voices have just been dropped, so the limit counts unfinished ones. New voices go
    // to the back, which makes the front one the oldest.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    Voice voice = NewVoice(mixer.NextVoiceId(), std::move(clip), now);
    // A scale that isn't finite falls back to 1 and a negative one becomes 0. There is no upper
    // limit.
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    oneShots_.push_back(std::move(voice));
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!main_ && oneShots_.empty()) return;
    const double now = Mixer().audioTime();
    Retire(now);
    auto hold = [&](Voice& v, bool looping) {
        if (v.paused) return;
        // Has to come before paused is set, because PositionOf leaves out the elapsed time of a
        // paused voice.
        v.position = PositionOf(v, looping, now);
        v.since = now;
        v.paused = true;
    };
    if (main_) hold(*main_, loop_);
    for (auto& v : oneShots_) hold(v, false);
}

void AudioSource::UnPause() {
    if (!main_ && oneShots_.empty()) return;
    const double now = Mixer().audioTime();
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        v.since = now;
    };
    if (main_) resume(*main_);
    for (auto& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const {
    if (!main_ || main_->paused) return false;
    return !Ended(*main_, loop_, Mixer().audioTime());
}

float AudioSource::time() const {
    if (!main_) return 0;
    const double now = Mixer().audioTime();
    if (Ended(*main_, loop_, now)) return 0;
    return static_cast<float>(PositionOf(*main_, loop_, now));
}

void AudioSource::SetTime(float seconds) {
    if (!main_ || !std::isfinite(seconds)) return;
    const double now = Mixer().audioTime();
    Retire(now);
    // Retire may have just dropped the main voice: seeking can't bring a finished sound back.
    if (!main_) return;
    // Seeking to the clip's length or beyond ends a voice that doesn't loop, while a looping one
    // wraps to 0.
    main_->position = std::clamp(double(seconds), 0.0, main_->clip->lengthSeconds());
    main_->since = now;
    // The id stays the same after a seek, so this counter, copied into the snapshot, is what shows
    // that the position jumped.
    ++main_->seek;
}

std::vector<AudioClipPtr> AudioSource::soundingClips() const {
    std::vector<AudioClipPtr> out;
    if (!main_ && oneShots_.empty()) return out;
    const double now = Mixer().audioTime();
    if (main_ && !main_->paused && !Ended(*main_, loop_, now)) out.push_back(main_->clip);
    for (const auto& v : oneShots_)
        if (!v.paused && !Ended(v, false, now)) out.push_back(v.clip);
    return out;
}

}  // namespace platform
