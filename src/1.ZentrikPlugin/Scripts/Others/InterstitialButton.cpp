#include "1.ZentrikPlugin/Scripts/Others/InterstitialButton.h"

#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void InterstitialButton::Start() {
    button = GetComponent<platform::Button>();
    if (!button) {
        platform::Debug::LogWarning("InterstitialButton on '" + gameObject().name +
                                    "' has no Button on its object; it does nothing.");
        return;
    }
    button->onClick.AddListener(platform::Action(this, &InterstitialButton::OnButtonPress));
}

void InterstitialButton::OnDestroy() {
    if (button) button->onClick.RemoveListener(platform::Action(this, &InterstitialButton::OnButtonPress));
}

void InterstitialButton::OnButtonPress() {
    switch (adManagerType) {
        case AdManagerType::Hybrid:
            HybridAdManager::Instance()->ShowInterstitial();
            break;
        case AdManagerType::AdMob:
            AdMobManager::Instance()->ShowInterstitial();
            break;
        case AdManagerType::AppLovin:
            break;
    }
}
