#pragma once
// A sound emitter on an object. It has one main voice, started by Play from its clip, and any number
// of one-shots layered on top by PlayOneShot.
//
//   Play        restarts the main voice from the beginning of clip (one-shots keep sounding).
//   PlayOneShot adds a voice; clip, isPlaying and time still describe the main voice only, so
//               isPlaying is false while only one-shots sound.
//   clip        chooses what the next Play starts; a main voice already running finishes its own clip.
//   Stop        silences everything; Pause/UnPause hold and resume every voice.
//   disabling   stops everything; enabling plays the clip again when playOnAwake is set.
//
// Timing runs on the audio clock (the engine's unscaled clock, held while AudioListener is paused),
// so a sound keeps playing at time scale 0. A main voice ends when it has played clip length / pitch
// seconds, unless it loops.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace platform {

class AudioMixer;

class AudioSource : public Behaviour {
  public:
    static constexpr float kMaxPitch = 3.0f;
    static constexpr std::size_t kMaxOneShots = 32;  // the oldest is dropped past this

    ~AudioSource() override;

    // What the next Play starts (a main voice already running finishes its own clip).
    AudioClipPtr clip;
    bool mute = false;
    // Enabling the source plays its clip.
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void SetVolume(float value);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float value);  // clamped to [0, kMaxPitch]
    bool loop() const { return loop_; }
    void SetLoop(bool value);

    void Play();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // The main voice is running: started, not paused, not past its end.
    bool isPlaying() const;
    // Seconds into the main voice's clip; 0 when there is none.
    float time() const;
    // Moves the play head of a running or paused main voice; ignored when there is none.
    void SetTime(float seconds);

    // The clips sounding right now (main voice first, then one-shots in start order); paused and
    // finished voices are left out. Tests use it to tell what is heard.
    std::vector<AudioClipPtr> soundingClips() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioMixer;
    // One playing sound. Its play head is kept as "position at a moment of the audio clock", so reading
    // it at any point of a frame needs no per-frame stepping.
    struct Voice {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        double position = 0;  // seconds into the clip at audio time `since`
        double since = 0;
        float volumeScale = 1;
        std::uint32_t seek = 0;
        bool paused = false;
    };
    static Voice NewVoice(std::uint64_t id, AudioClipPtr clip, double now);
    static AudioMixer& Mixer();
    double PositionOf(const Voice& voice, bool looping, double now) const;
    bool Ended(const Voice& voice, bool looping, double now) const;
    void Retire(double now);  // drops finished voices
    void Rebase(double now);  // before a timing setting changes

    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool registered_ = false;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace platform
