/*
 * Presents the offline message with a flicker, a sound and a pulsing icon, and passes on the
 * try-again press. Initialize collects the components and connects the button; Show and Hide then
 * start and stop the effects together.
 */
#include "Scripts/Menu/UINoInternetPopup.h"

#include "Scripts/Menu/PopupFades.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void UINoInternetPopup::Initialize() {
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    _audioSource = GetComponent<platform::AudioSource>();
    if (_tryAgainButton) {
        const platform::Action handler(this, &UINoInternetPopup::OnTryAgainButtonPressed);
        // Removing first keeps a single handler if Initialize runs again; otherwise one press
        // would be announced twice.
        _tryAgainButton->onClick.RemoveListener(handler);
        _tryAgainButton->onClick.AddListener(handler);
    }
}

void UINoInternetPopup::Show(float delay) {
    if (_canvasGroup) {
        // Eight half-cycles of 0.03 seconds flicker for 0.24 seconds and end at opacity 0; the
        // zero-length fade then jumps to 1.
        StartBlipAnimation(*_canvasGroup, 8, 0.03f, 0.0f, delay);
        _canvasGroup->interactable = true;
    }
    PlayPanelShowSound();
    PlayWifiIconAnimation();
}

void UINoInternetPopup::Hide() {
    if (_canvasGroup) {
        _canvasGroup->interactable = false;
        PopupFades::Fade(*_canvasGroup, 0.0f, kHideSeconds, false);
    }
    StopWifiIconAnimation();
}

void UINoInternetPopup::OnTryAgainButtonPressed() {
    // Hides before announcing, so the popup is already fading when listeners open the next panel.
    Hide();
    OnTryAgainButtonPressedEvent.Invoke();
}

void UINoInternetPopup::PlayWifiIconAnimation() {
    if (!_wifiImage) return;
    wifiPulse_.Kill();
    // A killed pulse leaves the icon partly faded, so alpha returns to 1 before the new one, 0.6
    // seconds down and 0.6 back.
    auto color = _wifiImage->color;
    color.a = 1;
    _wifiImage->color = color;
    wifiPulse_ = platform::tween::DOFade(*_wifiImage, 0.0f, kWifiPulseSeconds)
                     .SetEase(platform::Ease::Linear)
                     .SetLoops(-1, platform::LoopType::Yoyo);
}

void UINoInternetPopup::StopWifiIconAnimation() {
    wifiPulse_.Kill();
}

void UINoInternetPopup::PlayPanelShowSound() {
    if (_audioSource && _panelShowSound) _audioSource->PlayOneShot(_panelShowSound);
}

void UINoInternetPopup::StartBlipAnimation(platform::CanvasGroup& canvasGroup, int blipLoopCounts,
                                           float animationTime, float animationFadeTime, float delay) {
    PopupFades::Blip(canvasGroup, blipLoopCounts, animationTime, animationFadeTime, delay);
}

void UINoInternetPopup::Destroy() {
    if (_tryAgainButton) _tryAgainButton->onClick.RemoveAllListeners();
    StopWifiIconAnimation();
}
