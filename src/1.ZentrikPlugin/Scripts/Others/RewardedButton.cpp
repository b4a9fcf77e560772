/*
 * Requests a rewarded ad on a click and hands over GiveReward, bound to this button, as the grant
 * to run once the reward is earned.
 */
#include "1.ZentrikPlugin/Scripts/Others/RewardedButton.h"

#include "platform/core/Debug.h"

void RewardedButton::OnButtonPress() {
    RequestOfChosenManager([this](auto& manager) {
        manager.ShowRewarded(RewardedAdCompletedCallBackDelegate(this, &RewardedButton::GiveReward));
    });
}

void RewardedButton::GiveReward() {
    platform::Debug::Log("Reward Given.");
}
