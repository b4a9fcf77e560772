#pragma once
// Footsteps whose rate, pitch and volume follow how hard the stick is pushed.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

class TpsMovement;

class TpsSounds : public platform::Behaviour {
  public:
    std::vector<platform::AudioClipPtr> footstepClips;
    float minInterval = 0.2f;
    float maxInterval = 1.0f;
    float minPitch = 0.8f;
    float maxPitch = 1.2f;
    float minVolume = 0.5f;
    float maxVolume = 1.0f;

    float timer = 0;
    float currentInterval = 0;
    int currentClip = 0;

    void Start() override;
    void Update() override;
    // For a stick input in [0, 1]: seconds between steps, pitch, volume.
    float IntervalFor(float input) const;
    void PlayFootstep(float input);

  private:
    platform::Ref<platform::AudioSource> source_;
    platform::Ref<TpsMovement> movement_;
    float lastInput_ = 0;
    bool initialised_ = false;
};
