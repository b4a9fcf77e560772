#pragma once
// The speed booster lying in the level: present only when a rewarded video was ready at level start;
// walking into it offers the video, which grants the speed boost.
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class GamePlaySpeedBooster : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onSpeedBoosterActive;

    void Start() override;
    void OnDestroy() override;

    void OnPlayerTriggerEnter();
    void GiftSpeedBooster();
};
