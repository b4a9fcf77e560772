/*
 * Links the player's entry to a rewarded video through BoosterOffer and announces the grant with a
 * static event. The effect itself is left to that event's subscribers.
 */
#include "Scripts/GamePlayScripts/GamePlayMagnetBooster.h"

#include "Scripts/GamePlayScripts/BoosterOffer.h"
#include "platform/core/GameObject.h"

using platform::Action;

void GamePlayMagnetBooster::Start() {
    BoosterOffer::Arm(*this, Action(this, &GamePlayMagnetBooster::OnPlayerTriggerEnter));
}

void GamePlayMagnetBooster::OnDestroy() {
    BoosterOffer::Disarm(*this, Action(this, &GamePlayMagnetBooster::OnPlayerTriggerEnter));
}

void GamePlayMagnetBooster::OnPlayerTriggerEnter() {
    BoosterOffer::Offer("", RewardedVideoLog::None, "Ad Show On Trigger",
                        RewardedAdCompletedCallBackDelegate(this, &GamePlayMagnetBooster::GiftSpeedBooster));
}

// Raises the event before deactivating, and the inactive object then makes a repeated callback
// return at the top.
void GamePlayMagnetBooster::GiftSpeedBooster() {
    if (!gameObject().activeSelf()) return;  // already granted once
    onMagnetBoosterActive.Raise();
    gameObject().SetActive(false);
}
