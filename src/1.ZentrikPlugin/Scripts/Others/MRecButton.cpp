#include "1.ZentrikPlugin/Scripts/Others/MRecButton.h"

#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void MRecButton::Start() {
    button = GetComponent<platform::Button>();
    if (!button) {
        platform::Debug::LogWarning("MRecButton on '" + gameObject().name +
                                    "' has no Button on its object; it does nothing.");
        return;
    }
    button->onClick.AddListener(platform::Action(this, &MRecButton::OnButtonPress));
}

void MRecButton::OnDestroy() {
    if (button) button->onClick.RemoveListener(platform::Action(this, &MRecButton::OnButtonPress));
}

void MRecButton::OnButtonPress() {
    switch (adManagerType) {
        case AdManagerType::Hybrid:
            HybridAdManager::Instance()->HandleMRec(bannerFunctionToExecute);
            break;
        case AdManagerType::AdMob:
            AdMobManager::Instance()->HandleMRec(bannerFunctionToExecute);
            break;
        case AdManagerType::AppLovin:
            break;
    }
}
