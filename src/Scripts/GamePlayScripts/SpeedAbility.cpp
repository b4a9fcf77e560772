/*
 * Grants a speed boost once, either after a rewarded video requested by the button or when a
 * booster raises its own event. Both routes end in PlayerBoosted, where boosted_ lets only the
 * first one through; it tells listeners, clears the booster and updates the HUD. Separately,
 * Update keeps the particles in step with the movement input.
 */
#include "Scripts/GamePlayScripts/SpeedAbility.h"

#include <cmath>

#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace platform;

void SpeedAbility::OnEnable() {
    // The booster sits under the spawner, which stays inactive until the level starts.
    if (pickupSpawner)
        gamePlaySpeedBooster = pickupSpawner->GetComponentInChildren<GamePlaySpeedBooster>(true);
    if (speedAbilityBtn)
        speedAbilityBtn->onClick.AddListener(Action(this, &SpeedAbility::IncreaseSpeeedWithAd));
    GamePlaySpeedBooster::onSpeedBoosterActive += Action(this, &SpeedAbility::PlayerBoosted);
}

void SpeedAbility::OnDisable() {
    if (speedAbilityBtn)
        speedAbilityBtn->onClick.RemoveListener(Action(this, &SpeedAbility::IncreaseSpeeedWithAd));
    GamePlaySpeedBooster::onSpeedBoosterActive -= Action(this, &SpeedAbility::PlayerBoosted);
}

void SpeedAbility::Start() {
    // The hand shows only while the saved flag is 0; PlayerBoosted sets it to 1, so later levels
    // start without the hint.
    if (tutorialHand) tutorialHand->SetActive(PlayerPrefs::GetInt(PrefKeys::tutspeed, 0) == 0);
}

void SpeedAbility::Update() {
    if (!speedParticle) return;
    const bool moving = std::fabs(Input::GetAxis("Horizontal")) > inputThreshold ||
                        std::fabs(Input::GetAxis("Vertical")) > inputThreshold;
    if (moving) {
        // Play and Stop are called only on a change of state, not on every frame.
        if (!speedParticle->isPlaying()) speedParticle->Play();
    } else if (speedParticle->isPlaying()) {
        speedParticle->Stop();
    }
}

void SpeedAbility::IncreaseSpeeedWithAd() {
    // Avoids offering a video for a boost that is already held.
    if (boosted_) return;
    RewardedVideoOffer::Offer("On_Speed_Ability_Activated",
                              RewardedAdCompletedCallBackDelegate(this, &SpeedAbility::PlayerBoosted));
}

void SpeedAbility::PlayerBoosted() {
    // Once per level: a second grant (a second booster, a late video) changes nothing.
    if (boosted_) return;
    // Set before the event is raised, so a listener that leads back here stops at the check above.
    boosted_ = true;
    onPlayerBoosted.Raise();
    if (tutorialHand) tutorialHand->SetActive(false);
    if (gamePlaySpeedBooster) {
        gamePlaySpeedBooster->gameObject().SetActive(false);
    } else if (!pickupSpawner) {
        // No spawner named: the boosters lying in the running level go.
        for (auto* booster : FindObjectsOfType<GamePlaySpeedBooster>())
            booster->gameObject().SetActive(false);
    }
    PlayerPrefs::SetInt(PrefKeys::tutspeed, 1);
    if (boosterImg) boosterImg->SetActive(true);
    // The button stays for two more seconds beside the booster image before its object is switched
    // off.
    WC_INVOKE(SpeedButtonOff, 2.0f);
}

void SpeedAbility::SpeedButtonOff() {
    if (speedAbilityBtn) speedAbilityBtn->gameObject().SetActive(false);
}
