/*
 * Decides at start whether the menu is covered, and links the no-internet popup to the searching
 * panel. Offline, the cover and popup appear; try again starts a search, whose result either
 * brings the popup back or lifts the cover and initializes the ad manager. The loop repeats until
 * a search finds a connection.
 */
#include "Scripts/Menu/UIInternetChecker.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/Menu/PopupFades.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

using platform::Action;

void UIInternetChecker::Initialize() {
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    if (_uINoInternetPopup) {
        _uINoInternetPopup->Initialize();
        _uINoInternetPopup->OnTryAgainButtonPressedEvent.AddListener(
            Action(this, &UIInternetChecker::OnTryAgainButtonPressedEvent));
    }
    if (_uIInternetSearchingPanel) {
        _uIInternetSearchingPanel->Initialize();
        _uIInternetSearchingPanel->OnInternetFound.AddListener(
            Action(this, &UIInternetChecker::OnInternetFound));
        _uIInternetSearchingPanel->OnInternetNotFound.AddListener(
            Action(this, &UIInternetChecker::OnInternetNotFound));
    }
    // Comes last because the popup takes its canvas group in Initialize and could not fade in
    // before that.
    CheckInternetConnection();
}

void UIInternetChecker::CheckInternetConnection() {
    if (platform::Application::internetReachability() != platform::NetworkReachability::NotReachable) {
        // Online: a cover left visible by the scene would hold the menu for good.
        if (_canvasGroup) {
            // Stops a running fade first, which could otherwise overwrite the alpha set next.
            platform::tween::Kill(*_canvasGroup);
            _canvasGroup->SetAlpha(0);
            _canvasGroup->blocksRaycasts = false;
            _canvasGroup->interactable = false;
        }
        return;
    }
    if (_uINoInternetPopup) _uINoInternetPopup->Show(0);
    Show();
}

void UIInternetChecker::OnInternetNotFound() {
    // The 0.5 second delay equals the searching panel's fade-out, so the popup blinks in once the
    // panel is gone.
    if (_uINoInternetPopup) _uINoInternetPopup->Show(kPopupAgainDelay);
}

void UIInternetChecker::OnInternetFound() {
    Hide();
    HybridAdManager::Instance()->InitializeHybridAdManager();
}

void UIInternetChecker::OnTryAgainButtonPressedEvent() {
    if (_uIInternetSearchingPanel) _uIInternetSearchingPanel->Show();
}

void UIInternetChecker::Show() {
    if (!_canvasGroup) return;
    PopupFades::Fade(*_canvasGroup, 1.0f, kFadeSeconds, true);
    _canvasGroup->interactable = true;
}

void UIInternetChecker::Hide() {
    if (!_canvasGroup) return;
    // Input stays blocked until the fade ends, so taps do not reach the menu through a half-faded
    // cover; interactable goes off at once.
    PopupFades::Fade(*_canvasGroup, 0.0f, kFadeSeconds, false);
    _canvasGroup->interactable = false;
}

// Undoes the subscriptions made in Initialize, so neither notifier keeps a callback to this object
// after it is destroyed.
void UIInternetChecker::Destroy() {
    if (_uINoInternetPopup) {
        if (_uINoInternetPopup->_tryAgainButton)
            _uINoInternetPopup->_tryAgainButton->onClick.RemoveAllListeners();
        _uINoInternetPopup->OnTryAgainButtonPressedEvent.RemoveListener(
            Action(this, &UIInternetChecker::OnTryAgainButtonPressedEvent));
    }
    if (_uIInternetSearchingPanel) {
        _uIInternetSearchingPanel->OnInternetFound.RemoveListener(
            Action(this, &UIInternetChecker::OnInternetFound));
        _uIInternetSearchingPanel->OnInternetNotFound.RemoveListener(
            Action(this, &UIInternetChecker::OnInternetNotFound));
    }
}
