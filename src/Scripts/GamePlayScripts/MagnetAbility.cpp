/*
 * Turns the magnet on and then drags loose pickups towards this object every frame. The button
 * goes through a rewarded video offer, while the booster's event calls MagnetAttract directly;
 * both end in the same grant. Once magnetEnabled is set, nothing here clears it.
 */
#include "Scripts/GamePlayScripts/MagnetAbility.h"

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "Scripts/RewardedVideoOffer.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace platform;

void MagnetAbility::OnEnable() {
    GamePlayMagnetBooster::onMagnetBoosterActive += Action(this, &MagnetAbility::MagnetAttract);
}

void MagnetAbility::OnDisable() {
    GamePlayMagnetBooster::onMagnetBoosterActive -= Action(this, &MagnetAbility::MagnetAttract);
    if (magnetButton) magnetButton->onClick.RemoveListener(Action(this, &MagnetAbility::MagnetAbilityWithAd));
}

void MagnetAbility::Start() {
    if (pickupSpawner)
        _gamePlayMagnetBooster = pickupSpawner->GetComponentInChildren<GamePlayMagnetBooster>(true);
    if (magnetButton) magnetButton->onClick.AddListener(Action(this, &MagnetAbility::MagnetAbilityWithAd));
}

void MagnetAbility::MagnetAbilityWithAd() {
    // With the magnet already on, a press offers no further video.
    if (magnetEnabled) return;
    RewardedVideoOffer::Offer("On_Magnet_Ability",
                              RewardedAdCompletedCallBackDelegate(this, &MagnetAbility::MagnetAttract));
}

void MagnetAbility::MagnetAttract() {
    if (boosterImg) boosterImg->SetActive(true);
    if (magnet) magnet->SetActive(true);
    // A grant switches the magnet on; a second one (another booster) keeps it on.
    magnetEnabled = true;
    if (magnetButton) magnetButton->gameObject().SetActive(false);
    // The booster found in Start is hidden because its effect is now granted. With a spawner set
    // but no booster under it, nothing is hidden.
    if (_gamePlayMagnetBooster) {
        _gamePlayMagnetBooster->gameObject().SetActive(false);
    } else if (!pickupSpawner) {
        // No spawner named: the boosters lying in the running level go.
        for (auto* booster : FindObjectsOfType<GamePlayMagnetBooster>())
            booster->gameObject().SetActive(false);
    }
}

void MagnetAbility::Update() {
    if (!magnetEnabled) return;
    const Vector3 centre = transform().position();
    // Scaling by frame time keeps the pull independent of frame rate: at speed 5 and a 0.02 s
    // frame, a pickup moves 0.1 units.
    const float step = attractionSpeed * Time::deltaTime();
    for (Collider* c : Physics::OverlapSphere(centre, magnetRadius, pickupLayer)) {
        PickUp* pickUp = c->GetComponent<PickUp>();
        // The collider may sit on a child of the pickup's object, so the parents are searched too.
        if (!pickUp) pickUp = c->GetComponentInParent<PickUp>();
        // A pickup already taken is left alone, or the magnet would drag it away from whoever
        // carries it.
        if (!pickUp || pickUp->isPickedUp) continue;
        Transform& t = pickUp->transform();
        t.SetPosition(Vec3::MoveTowards(t.position(), centre, step));
    }
}
