#pragma once
// A gem ad point in the level: present only when a rewarded video was ready at level start; walking
// into it offers a video that pays 1 gem.
#include "platform/core/Behaviour.h"
#include "platform/ui/UIParticle.h"

class GamePlayGemsCollection : public platform::Behaviour {
  public:
    static constexpr int kGems = 1;
    platform::Ref<platform::UIParticle> coinParticleImage;  // handed over by the pickup spawner

    void Start() override;
    void OnDestroy() override;

    void OnPlayerTriggerEnter();
    // Keeps the coin point's name: the video's grant.
    void GiftCoins();
};
