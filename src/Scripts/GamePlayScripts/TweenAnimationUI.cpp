/*
 * Listens to the View on its own object from Start until OnDestroy, so disabling the component
 * does not detach it; empty animation entries are skipped.
 */
#include "Scripts/GamePlayScripts/TweenAnimationUI.h"

using platform::Action;

void TweenAnimationUI::Start() {
    UiPanelView = GetComponent<View>();
    if (UiPanelView) UiPanelView->onShow.AddListener(Action(this, &TweenAnimationUI::OnShown));
}

void TweenAnimationUI::OnDestroy() {
    if (UiPanelView) UiPanelView->onShow.RemoveListener(Action(this, &TweenAnimationUI::OnShown));
}

void TweenAnimationUI::OnShown() {
    for (auto& animation : tweenAnimation)
        if (animation) animation->DORestart();
}
