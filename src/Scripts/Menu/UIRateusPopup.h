#pragma once
// The rate-us popup: a row of stars; four or more open the store page, any rating or the close button
// dismisses it. One rating per showing: the first star press takes the stars and the close button out of
// play until the next Show, so the store page opens at most once per popup.
#include <string>
#include <vector>

#include "Scripts/Menu/UIRateUsStarButton.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

class UIRateusPopup : public platform::Behaviour {
  public:
    platform::Ref<platform::CanvasGroup> _popup;  // the card
    platform::Ref<platform::CanvasGroup>
        _canvasGroup;  // the whole popup with its backdrop (taken when shown)
    platform::Ref<platform::Button> _closeButton;
    std::vector<platform::Ref<UIRateUsStarButton>> _starsButtons;
    platform::AudioClipPtr _panelShowSound;
    platform::AudioClipPtr _panelButtonSound;
    platform::Ref<platform::AudioSource> _audioSource;  // taken when shown
    platform::Ref<platform::Animator> _handAnimator;
    std::string _rateUsLink;
    platform::Notifier<> OnPanelShow;
    platform::Notifier<> OnPanelHide;

    int storeFromStars = 4;  // a rating at or above opens the store page
    float showFadeSeconds = 0.5f;
    float blinkDelaySeconds = 1.25f;
    float actionDelaySeconds = 0.5f;

    void Start() override;

    void Show();
    // The show sound and the card's blink alone.
    void ShowPopup();
    void OnCloseButtonPressed();
    void OnRateUsStarButtonPressed(int starNo);
    void HideRateUsDialog();
    void HidePopup();
    void HidePopupParentBg();
    void InitializeRateusStarButtons();
    void DestroyRateusStarButtons();
    void PlayPanelShowSound();
    void PlayPanelButtonSound();

    static void StartBlipAnimation(platform::CanvasGroup& canvasGroup, int blipLoopCounts,
                                   float animationTime, float animationFadeTime, float delay);

    bool IsShown() const { return shown_; }

  private:
    platform::Routine PerformRateusStarButtonPressedAction(int starNo);
    void SetHandSpeed(float speed);

    bool shown_ = false;
    bool rated_ = false;
};
