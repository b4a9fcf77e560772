/*
 * Offers a rewarded video when BoosterOffer reports the player's entry, and raises a static event
 * once the video completes. Start and OnDestroy bracket the registration.
 */
#include "Scripts/GamePlayScripts/GamePlaySpeedBooster.h"

#include "Scripts/GamePlayScripts/BoosterOffer.h"
#include "platform/core/GameObject.h"

using platform::Action;

void GamePlaySpeedBooster::Start() {
    BoosterOffer::Arm(*this, Action(this, &GamePlaySpeedBooster::OnPlayerTriggerEnter));
}

void GamePlaySpeedBooster::OnDestroy() {
    BoosterOffer::Disarm(*this, Action(this, &GamePlaySpeedBooster::OnPlayerTriggerEnter));
}

void GamePlaySpeedBooster::OnPlayerTriggerEnter() {
    BoosterOffer::Offer("", RewardedVideoLog::None, "Ad Show On Trigger",
                        RewardedAdCompletedCallBackDelegate(this, &GamePlaySpeedBooster::GiftSpeedBooster));
}

// The active flag is the only record of the grant, so anything that reactivates this object makes
// it grantable again.
void GamePlaySpeedBooster::GiftSpeedBooster() {
    if (!gameObject().activeSelf()) return;  // already granted once
    onSpeedBoosterActive.Raise();
    gameObject().SetActive(false);
}
