#pragma once
// A coin ad point in the level: present only when a rewarded video was ready at level start; walking
// into it offers a video that pays 100 coins.
#include "platform/core/Behaviour.h"
#include "platform/ui/UIParticle.h"

class GamePlayAdCollection : public platform::Behaviour {
  public:
    static constexpr int kCoins = 100;
    platform::Ref<platform::UIParticle> coinParticleImage;  // handed over by the pickup spawner

    void Start() override;
    void OnDestroy() override;

    void OnPlayerTriggerEnter();
    void GiftCoins();
};
