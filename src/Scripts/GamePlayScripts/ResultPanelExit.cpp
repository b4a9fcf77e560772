/*
 * Leaves a result panel in two steps: Begin covers the screen and swaps the banner, and Finish
 * hides the banner and loads the menu. The class keeps no state, so the caller owns the wait
 * between them.
 */
#include "Scripts/GamePlayScripts/ResultPanelExit.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

void ResultPanelExit::GrowNoThanksText(const platform::Ref<platform::Text>& text) {
    if (text) platform::tween::DOScale(text->transform(), 1.0f, 1.0f).SetEase(platform::Ease::InOutFlash);
}

void ResultPanelExit::Begin(const platform::Ref<platform::Animation>& pointerAnim,
                            const platform::Ref<View>& loadingScreen) {
    if (pointerAnim) pointerAnim->SetEnabled(false);
    auto* ads = HybridAdManager::Instance();
    // The banner is hidden before the loading screen is shown and brought back after it.
    ads->HandleMRec(BannerFunctionToExecute::Hide);
    if (loadingScreen) loadingScreen->Show(0);
    ads->HandleMRec(BannerFunctionToExecute::Show);
}

void ResultPanelExit::Finish() {
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    platform::SceneManager::LoadScene("MainMenu");
}
