#include "Scripts/LoadNextSceneToAds.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/SceneFlow.h"
#include "platform/core/Debug.h"

void LoadNextSceneToAds::OnAdManagerReady() {
    AdsShow();
    // Same delay: the scheduler keeps scheduling order on ties, so the MREC goes before the scene does.
    WC_INVOKE(AdsOff, kDelay);
    WC_INVOKE(LoadNextScene, kDelay);
}

void LoadNextSceneToAds::AdsShow() {
    HybridAdManager::Instance()->HandleBanner(BannerFunctionToExecute::Show);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Show);
}

void LoadNextSceneToAds::AdsOff() {
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
}

void LoadNextSceneToAds::LoadNextScene() {
    // An empty setting must not strand the player on the splash: it counts as the main menu.
    if (nextSceneName.empty()) platform::Debug::LogError("Scene name is empty.");
    SceneFlow::LoadUnlessTutorialPending(nextSceneName.empty() ? SceneFlow::kMainMenu
                                                               : std::string_view(nextSceneName));
}
