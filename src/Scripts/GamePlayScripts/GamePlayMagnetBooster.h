#pragma once
// The magnet booster lying in the level: present only when a rewarded video was ready at level start;
// walking into it offers the video, which switches the magnet on.
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class GamePlayMagnetBooster : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onMagnetBoosterActive;

    void Start() override;
    void OnDestroy() override;

    void OnPlayerTriggerEnter();
    // Keeps the speed booster's name: the video's grant.
    void GiftSpeedBooster();
};
