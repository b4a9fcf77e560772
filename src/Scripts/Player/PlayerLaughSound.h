/*
 * Plays clips from a list at a fixed interval through a cached audio source.
 */
#pragma once
// A random giggle every 10 seconds.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

class PlayerLaughSound : public platform::Behaviour {
  public:
    std::vector<platform::AudioClipPtr> playerSounds;
    // Clips started so far; an empty entry is not counted.
    int giggles = 0;

    void Start() override;

  private:
    platform::Routine Giggle();
    platform::Ref<platform::AudioSource> source_;
};
