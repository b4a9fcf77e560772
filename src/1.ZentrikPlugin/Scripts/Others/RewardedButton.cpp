#include "1.ZentrikPlugin/Scripts/Others/RewardedButton.h"

#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void RewardedButton::Start() {
    button = GetComponent<platform::Button>();
    if (!button) {
        platform::Debug::LogWarning("RewardedButton on '" + gameObject().name +
                                    "' has no Button on its object; it does nothing.");
        return;
    }
    button->onClick.AddListener(platform::Action(this, &RewardedButton::OnButtonPress));
}

void RewardedButton::OnDestroy() {
    if (button) button->onClick.RemoveListener(platform::Action(this, &RewardedButton::OnButtonPress));
}

void RewardedButton::OnButtonPress() {
    switch (adManagerType) {
        case AdManagerType::Hybrid:
            HybridAdManager::Instance()->ShowRewarded(
                RewardedAdCompletedCallBackDelegate(this, &RewardedButton::GiveReward));
            break;
        case AdManagerType::AdMob:
            AdMobManager::Instance()->ShowRewarded(
                RewardedAdCompletedCallBackDelegate(this, &RewardedButton::GiveReward));
            break;
        case AdManagerType::AppLovin:
            break;
    }
}

void RewardedButton::GiveReward() {
    platform::Debug::Log("Reward Given.");
}
