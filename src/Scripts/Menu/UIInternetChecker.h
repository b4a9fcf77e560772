#pragma once
// The no-internet cover of the menu: when the game starts offline it covers the screen with the
// no-internet popup; trying again searches for a few seconds, and once online the cover goes and the ad
// manager starts the ads it skipped. Online at start, the cover is made sure to be hidden and let input
// through, whatever the scene left it as.
#include "Scripts/Menu/UIInternetSearchingPanel.h"
#include "Scripts/Menu/UINoInternetPopup.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

class UIInternetChecker : public platform::Behaviour {
  public:
    platform::Ref<UINoInternetPopup> _uINoInternetPopup;
    platform::Ref<UIInternetSearchingPanel> _uIInternetSearchingPanel;
    platform::Ref<platform::CanvasGroup> _canvasGroup;  // the cover, taken from its own object

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPopupAgainDelay = 0.5f;

    void Start() override { Initialize(); }
    void OnDestroy() override { Destroy(); }

    void Initialize();
    void CheckInternetConnection();
    void OnInternetNotFound();
    void OnInternetFound();
    void OnTryAgainButtonPressedEvent();
    void Show();
    void Hide();
    void Destroy();

    bool IsCovering() const { return _canvasGroup && _canvasGroup->blocksRaycasts; }
};
