#pragma once
// A particle burst drawn in the UI (coins flying to a counter). The model is its timing: Play starts a
// burst that lasts `duration` seconds (game time unless useUnscaledTime), or loops until Stop.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {

class RectTransform;

class UIParticle : public Behaviour {
  public:
    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
    bool useUnscaledTime = false;
    int particleCount = 12;
    Ref<RectTransform> attractor;  // where the particles fly to, if anywhere

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts a burst from the beginning (also while one plays). Does nothing on an inactive object.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current burst.
    float time() const { return time_; }
    // Bursts started since creation.
    int playCount() const { return playCount_; }

  private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace platform
