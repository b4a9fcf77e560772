#pragma once
// The speed button on the HUD: a rewarded video (from the button or the speed booster lying in the
// level) makes the child run at its fast speed for the rest of the level.
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scripts/GamePlayScripts/GamePlaySpeedBooster.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Button.h"

class SpeedAbility : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onPlayerBoosted;

    platform::Ref<platform::Button> speedAbilityBtn;
    platform::Ref<platform::ParticleSystem> speedParticle;
    platform::Ref<platform::GameObject> tutorialHand;  // may be empty
    platform::Ref<PickUpSpawner> pickupSpawner;        // may be empty
    platform::Ref<GamePlaySpeedBooster> gamePlaySpeedBooster;
    platform::Ref<platform::GameObject> boosterImg;
    float inputThreshold = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void IncreaseSpeeedWithAd();
    void PlayerBoosted();
    void SpeedButtonOff();

    bool boosted() const { return boosted_; }

  private:
    bool boosted_ = false;
};
