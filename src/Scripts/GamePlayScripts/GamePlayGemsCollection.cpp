/*
 * Works through BoosterOffer from entry to video to grant, adding gems to the saved balance.
 * Deactivating the object after the grant both removes the point and blocks a second payment.
 */
#include "Scripts/GamePlayScripts/GamePlayGemsCollection.h"

#include "Scripts/GamePlayScripts/BoosterOffer.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;

void GamePlayGemsCollection::Start() {
    BoosterOffer::Arm(*this, Action(this, &GamePlayGemsCollection::OnPlayerTriggerEnter));
}

// The Action must match the one armed in Start, so change both together.
void GamePlayGemsCollection::OnDestroy() {
    BoosterOffer::Disarm(*this, Action(this, &GamePlayGemsCollection::OnPlayerTriggerEnter));
}

void GamePlayGemsCollection::OnPlayerTriggerEnter() {
    BoosterOffer::Offer("On_Free_Gems_from_GamePlay_Points", RewardedVideoLog::Standard, "Ad Show On Trigger",
                        RewardedAdCompletedCallBackDelegate(this, &GamePlayGemsCollection::GiftCoins));
}

// Runs as the video's completed callback, not on entry, so walking in alone pays nothing. A
// balance of 4 becomes 5, and a missing one counts as 0.
void GamePlayGemsCollection::GiftCoins() {
    if (!gameObject().activeSelf()) return;  // paid once
    platform::PlayerPrefs::SetInt(PrefKeys::gems, platform::PlayerPrefs::GetInt(PrefKeys::gems, 0) + kGems);
    if (coinParticleImage) coinParticleImage->Play();
    gameObject().SetActive(false);
}
