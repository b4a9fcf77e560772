/*
 * Runs the rating dialog from its entrance to its exit, fading two groups: the background on this
 * object and the card in _popup. Show connects the close button and the stars. The first star
 * press locks the dialog, lights the stars up to the chosen one and, after a pause, opens the
 * store link if the rating is high enough. Closing and rating both end in HideRateUsDialog, which
 * disconnects everything until the next Show.
 */
#include "Scripts/Menu/UIRateusPopup.h"

#include <algorithm>

#include "Scripts/ExternalLink.h"
#include "Scripts/Menu/PopupFades.h"
#include "platform/core/GameObject.h"

using platform::Action;

void UIRateusPopup::Start() {
    // The menu may have shown the popup already in this same first frame.
    if (!shown_) SetHandSpeed(0);
}

void UIRateusPopup::Show() {
    _audioSource = GetComponent<platform::AudioSource>();
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    shown_ = true;
    // Allows one rating per showing; the flag from an earlier rating would make every star press
    // return early.
    rated_ = false;
    if (_canvasGroup) {
        PopupFades::Fade(*_canvasGroup, 1.0f, showFadeSeconds, true);
        _canvasGroup->interactable = true;
    }
    if (_closeButton) {
        const Action handler(this, &UIRateusPopup::OnCloseButtonPressed);
        // Show may run again while the popup is open, so the old handler is removed to keep one
        // press from closing twice.
        _closeButton->onClick.RemoveListener(handler);
        _closeButton->onClick.AddListener(handler);
    }
    PlayPanelShowSound();
    // Twelve half-cycles of 0.04 seconds flicker for 0.48 seconds after the delay, then the card
    // jumps to full opacity.
    if (_popup) StartBlipAnimation(*_popup, 12, 0.04f, 0.0f, blinkDelaySeconds);
    InitializeRateusStarButtons();
    SetHandSpeed(1);
    // Raised last, when the stars and the close button are already connected.
    OnPanelShow.Invoke();
}

// Replays the card's entrance only; the background, the handlers and the rated flag are left
// alone.
void UIRateusPopup::ShowPopup() {
    PlayPanelShowSound();
    if (_popup) StartBlipAnimation(*_popup, 12, 0.04f, 0.0f, blinkDelaySeconds);
}

void UIRateusPopup::StartBlipAnimation(platform::CanvasGroup& canvasGroup, int blipLoopCounts,
                                       float animationTime, float animationFadeTime, float delay) {
    PopupFades::Blip(canvasGroup, blipLoopCounts, animationTime, animationFadeTime, delay);
}

void UIRateusPopup::OnCloseButtonPressed() {
    PlayPanelButtonSound();
    HideRateUsDialog();
}

void UIRateusPopup::OnRateUsStarButtonPressed(int starNo) {
    // The empty row must be ruled out because std::clamp needs its upper bound to be no less than
    // 1. With five stars, a value of 7 counts as 5 and 0 as 1.
    if (rated_ || _starsButtons.empty()) return;
    rated_ = true;
    // A star set up with a value beyond the row (or below 1) counts as the nearest real star.
    const int stars = std::clamp(starNo, 1, static_cast<int>(_starsButtons.size()));
    // The rating is taken: no second press and no close while the answer is pending.
    for (auto& star : _starsButtons)
        if (star && star->_button) star->_button->onClick.RemoveAllListeners();
    if (_closeButton) _closeButton->onClick.RemoveAllListeners();
    StartCoroutine(PerformRateusStarButtonPressedAction(stars));
    for (int i = 0; i < stars; ++i)
        if (_starsButtons[static_cast<std::size_t>(i)])
            _starsButtons[static_cast<std::size_t>(i)]->ShowForeGroundStar();
}

platform::Routine UIRateusPopup::PerformRateusStarButtonPressedAction(int starNo) {
    // Keeps the lit stars on screen for a moment, since hiding the dialog turns them off again.
    co_await platform::WaitForSeconds{actionDelaySeconds};
    if (starNo >= storeFromStars) ExternalLink::Open(_rateUsLink);
    HideRateUsDialog();
}

void UIRateusPopup::HideRateUsDialog() {
    // Goes first, so a press during the fade-out cannot start the hiding again.
    if (_closeButton) _closeButton->onClick.RemoveAllListeners();
    HidePopup();
    HidePopupParentBg();
    SetHandSpeed(0);
    shown_ = false;
}

void UIRateusPopup::HidePopup() {
    if (_popup) PopupFades::Fade(*_popup, 0.0f, showFadeSeconds, false);
}

void UIRateusPopup::HidePopupParentBg() {
    if (_closeButton) _closeButton->onClick.RemoveAllListeners();
    DestroyRateusStarButtons();
    // Show normally fetches the group; this covers a call made before any Show.
    if (!_canvasGroup) _canvasGroup = GetComponent<platform::CanvasGroup>();
    if (_canvasGroup) {
        _canvasGroup->interactable = false;
        PopupFades::Fade(*_canvasGroup, 0.0f, showFadeSeconds, false);
    }
}

void UIRateusPopup::InitializeRateusStarButtons() {
    const platform::Delegate<void(int)> handler(this, &UIRateusPopup::OnRateUsStarButtonPressed);
    for (auto& star : _starsButtons) {
        if (!star) continue;
        star->Initialize();
        star->OnRateUsStarButtonPressed.RemoveListener(handler);
        star->OnRateUsStarButtonPressed.AddListener(handler);
    }
}

void UIRateusPopup::DestroyRateusStarButtons() {
    const platform::Delegate<void(int)> handler(this, &UIRateusPopup::OnRateUsStarButtonPressed);
    for (auto& star : _starsButtons) {
        if (!star) continue;
        // Clears the star's click handler and its light, so the next Show starts with an unlit
        // row.
        star->Destroy();
        star->OnRateUsStarButtonPressed.RemoveListener(handler);
    }
}

void UIRateusPopup::PlayPanelShowSound() {
    if (_audioSource && _panelShowSound) _audioSource->PlayOneShot(_panelShowSound);
}

void UIRateusPopup::PlayPanelButtonSound() {
    if (!_audioSource) _audioSource = GetComponent<platform::AudioSource>();
    if (_audioSource && _panelButtonSound) _audioSource->PlayOneShot(_panelButtonSound);
}

// Speed 0 freezes the hand on its current frame, and 1 plays it at normal pace.
void UIRateusPopup::SetHandSpeed(float speed) {
    if (_handAnimator) _handAnimator->speed = speed;
}
