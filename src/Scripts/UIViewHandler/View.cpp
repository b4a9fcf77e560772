#include "Scripts/UIViewHandler/View.h"

#include "Scripts/AudioManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void View::Init() {
    cg = GetComponent<platform::CanvasGroup>();
    if (!cg) cg = &gameObject().AddComponent<platform::CanvasGroup>();
    Hide(0);
    isInit = true;
    if (onInit.HasListeners()) onInit.Invoke();
}

void View::Show(float delay) {
    if (debug) platform::Debug::Log(viewID + " View Show Called");
    if (delay != 0) {
        WC_INVOKE(ShowView, delay);
        return;
    }
    ShowView();
}

void View::Hide(float delay) {
    if (debug) platform::Debug::Log(viewID + " View Hide Called");
    if (delay != 0) {
        WC_INVOKE(HideView, delay);
        return;
    }
    HideView();
}

void View::ShowView() {
    if (!cg) return;
    SetOpacity(1.0f);
    cg->interactable = interactable;
    cg->blocksRaycasts = blockRaycasts;
    cg->ignoreParentGroups = ignoreParentGroups;
    onShow.Invoke();
    if (auto* audio = AudioManager::instance.get()) audio->PanelOpenSound();
}

void View::HideView() {
    if (!cg) return;
    SetOpacity(0.0f);
    cg->interactable = false;
    cg->blocksRaycasts = false;
    cg->ignoreParentGroups = false;
    onHide.Invoke();
}

// A fade still running on the group (an earlier show or hide, a panel's own fade-in) would otherwise keep
// writing after this one and bring a hidden panel back into view.
void View::SetOpacity(float alpha) {
    platform::tween::Kill(*cg);
    platform::tween::DOFade(*cg, alpha, 0.0f);
}

void View::AssignViewID() {
    viewID = gameObject().name;
}
