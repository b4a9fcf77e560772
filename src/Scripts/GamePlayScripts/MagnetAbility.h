#pragma once
// The magnet on the child: a rewarded video (from the magnet button or the magnet booster lying in the
// level) switches it on, and from then on every free pickup within its radius is pulled towards it.
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scripts/GamePlayScripts/GamePlayMagnetBooster.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Button.h"

class MagnetAbility : public platform::Behaviour {
  public:
    float magnetRadius = 5.0f;
    float attractionSpeed = 5.0f;
    platform::LayerMask pickupLayer = platform::LayerMask(-1);
    platform::Ref<platform::Button> magnetButton;
    bool magnetEnabled = false;
    platform::Ref<platform::GameObject> magnet;
    platform::Ref<platform::GameObject> boosterImg;
    platform::Ref<PickUpSpawner> pickupSpawner;  // may be empty
    platform::Ref<GamePlayMagnetBooster> _gamePlayMagnetBooster;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void MagnetAbilityWithAd();
    void MagnetAttract();
};
