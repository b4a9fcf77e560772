/*
 * Declares a popup that knows nothing of the network: its owner calls Initialize once, then Show
 * whenever the message is needed, and listens for the retry press.
 */
#pragma once
// The no-internet popup: blinks in with a pulsing Wi-Fi icon and offers "try again".
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class UINoInternetPopup : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> _wifiImage;
    platform::Ref<platform::Button> _tryAgainButton;
    platform::AudioClipPtr _panelShowSound;
    platform::Ref<platform::CanvasGroup> _canvasGroup;  // taken from its own object
    platform::Ref<platform::AudioSource> _audioSource;  // taken from its own object
    // Raised after Hide has begun; the listener decides what a retry does.
    platform::Notifier<> OnTryAgainButtonPressedEvent;

    static constexpr float kHideSeconds = 0.5f;
    static constexpr float kWifiPulseSeconds = 0.6f;

    void Initialize();
    // The delay holds back only the flicker; the sound and the icon pulse start at once.
    void Show(float delay);
    void Hide();
    void OnTryAgainButtonPressed();
    void PlayWifiIconAnimation();
    void StopWifiIconAnimation();
    void PlayPanelShowSound();
    static void StartBlipAnimation(platform::CanvasGroup& canvasGroup, int blipLoopCounts,
                                   float animationTime, float animationFadeTime, float delay);
    void Destroy();

  private:
    // Loops without end, so it is kept here for Hide and Destroy to kill.
    platform::Tween wifiPulse_;
};
