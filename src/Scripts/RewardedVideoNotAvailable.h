#pragma once
// Holder of the shared "no rewarded video" popup; it survives scene loads so every scene can reach it.
#include "platform/core/GameObject.h"

class RewardedVideoNotAvailable : public platform::Behaviour {
  public:
    static inline platform::Ref<RewardedVideoNotAvailable> instance;
    // The popup telling the player no video is ready; its own close control hides it again.
    platform::Ref<platform::GameObject> rewardedVideoPanel;

    void Awake() override;
};
