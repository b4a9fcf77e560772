#include "1.ZentrikPlugin/Scripts/Others/BannerButton.h"

#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void BannerButton::Start() {
    button = GetComponent<platform::Button>();
    if (!button) {
        platform::Debug::LogWarning("BannerButton on '" + gameObject().name +
                                    "' has no Button on its object; it does nothing.");
        return;
    }
    button->onClick.AddListener(platform::Action(this, &BannerButton::OnButtonPress));
}

void BannerButton::OnDestroy() {
    if (button) button->onClick.RemoveListener(platform::Action(this, &BannerButton::OnButtonPress));
}

void BannerButton::OnButtonPress() {
    switch (adManagerType) {
        case AdManagerType::Hybrid:
            HybridAdManager::Instance()->HandleBanner(bannerFunctionToExecute);
            break;
        case AdManagerType::AdMob:
            AdMobManager::Instance()->HandleBanner(bannerFunctionToExecute);
            break;
        case AdManagerType::AppLovin:
            break;
    }
}
