/*
 * Shows a spinning circle while a coroutine waits, then checks reachability once and reports the
 * result through one of two notifiers. Initialize must run before Show, or there is no canvas
 * group to fade. Each Show leads to one check, and the panel hides itself afterwards.
 */
#include "Scripts/Menu/UIInternetSearchingPanel.h"

#include "Scripts/Menu/PopupFades.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

using platform::NetworkReachability;

void UIInternetSearchingPanel::Initialize() {
    _canvasGroup = GetComponent<platform::CanvasGroup>();
}

void UIInternetSearchingPanel::Show() {
    // The delay matches the popup's 0.5 second fade-out. The default 3 second wait starts at the
    // same time, leaving about 2 seconds at full opacity.
    if (_canvasGroup) PopupFades::Fade(*_canvasGroup, 1.0f, kFadeSeconds, true, kFadeSeconds);
    StartSearchingCircleImageTweening();
    // Drops a check still pending from an earlier Show, so the wait starts afresh and only one
    // result is reported.
    StopCoroutine(check_);
    check_ = StartCoroutine(CheckInternet());
}

void UIInternetSearchingPanel::Hide() {
    if (_canvasGroup) PopupFades::Fade(*_canvasGroup, 0.0f, kFadeSeconds, false);
    StopSearchingCircleImageTweening();
}

platform::Routine UIInternetSearchingPanel::CheckInternet() {
    co_await platform::WaitForSeconds{_searchingTime};
    CheckInternetConnection();
}

void UIInternetSearchingPanel::CheckInternetConnection() {
    switch (platform::Application::internetReachability()) {
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            platform::Debug::Log("Connected via Wi-Fi");
            OnInternetFound.Invoke();
            break;
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            platform::Debug::Log("Connected via mobile data");
            OnInternetFound.Invoke();
            break;
        case NetworkReachability::NotReachable:
            OnInternetNotFound.Invoke();
            break;
    }
    // Runs after the listeners, whatever the result, and also ends the spin.
    Hide();
}

void UIInternetSearchingPanel::StartSearchingCircleImageTweening() {
    if (!_searchingCircleImage) return;
    spin_.Kill();
    auto& circle = _searchingCircleImage->transform();
    circle.SetLocalRotation(platform::Quat::identity);
    // Each loop adds another -90 degrees to the last, so four loops of 0.5 seconds make a full
    // turn in 2 seconds.
    spin_ = platform::tween::DOLocalRotate(circle, {0, 0, -90}, kQuarterTurnSeconds)
                .SetRelative()
                .SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopType::Incremental);
}

void UIInternetSearchingPanel::StopSearchingCircleImageTweening() {
    spin_.Kill();
}
