#pragma once
// A shutter over a doorway: it rises out of the way, with its sound, when play starts.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

class Shutter : public platform::Behaviour {
  public:
    static constexpr float kOpenHeight = 1.91f;
    platform::Ref<platform::AudioSource> _shutterSound;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void onWarmUpCompleted();
};
