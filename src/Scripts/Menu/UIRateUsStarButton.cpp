/*
 * Turns a button click into a notification carrying this star's number, and switches the
 * foreground star's object on and off.
 */
#include "Scripts/Menu/UIRateUsStarButton.h"

#include "platform/core/GameObject.h"

void UIRateUsStarButton::Initialize() {
    // A button assigned beforehand wins; otherwise the one on this object is used.
    if (!_button) _button = GetComponent<platform::Button>();
    if (!_button) return;
    const platform::Action handler(this, &UIRateUsStarButton::OnButtonPressed);
    _button->onClick.RemoveListener(handler);
    _button->onClick.AddListener(handler);
}

void UIRateUsStarButton::OnButtonPressed() {
    OnRateUsStarButtonPressed.Invoke(_rateUsStarNo);
}

void UIRateUsStarButton::ShowForeGroundStar() {
    if (_fgStar) _fgStar->gameObject().SetActive(true);
}

void UIRateUsStarButton::HideForeGroundStar() {
    if (_fgStar) _fgStar->gameObject().SetActive(false);
}

void UIRateUsStarButton::Destroy() {
    if (_button) _button->onClick.RemoveAllListeners();
    HideForeGroundStar();
}
