/*
 * Registers with BoosterOffer for the player's entry, passes a video offer on, and pays coins when
 * the completed callback arrives. The object's active flag doubles as the record that payment was
 * made.
 */
#include "Scripts/GamePlayScripts/GamePlayAdCollection.h"

#include "Scripts/GamePlayScripts/BoosterOffer.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;

void GamePlayAdCollection::Start() {
    BoosterOffer::Arm(*this, Action(this, &GamePlayAdCollection::OnPlayerTriggerEnter));
}

// Released on destroy, not on disable, with the same Action that Start passed in.
void GamePlayAdCollection::OnDestroy() {
    BoosterOffer::Disarm(*this, Action(this, &GamePlayAdCollection::OnPlayerTriggerEnter));
}

void GamePlayAdCollection::OnPlayerTriggerEnter() {
    BoosterOffer::Offer("On_Coin_Points_From_GamePlay", RewardedVideoLog::Standard, "",
                        RewardedAdCompletedCallBackDelegate(this, &GamePlayAdCollection::GiftCoins));
}

void GamePlayAdCollection::GiftCoins() {
    if (!gameObject().activeSelf()) return;  // paid once
    // A missing balance counts as 0; a stored 250 becomes 350.
    platform::PlayerPrefs::SetInt(PrefKeys::coin, platform::PlayerPrefs::GetInt(PrefKeys::coin, 0) + kCoins);
    if (coinParticleImage) coinParticleImage->Play();
    gameObject().SetActive(false);
}
