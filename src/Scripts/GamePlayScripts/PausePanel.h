/*
 * Declares the pause panel as a behaviour wired to its buttons, its own view and a loading view.
 * Its open state can be read from outside only through IsOpen, and changes are announced through
 * two static events shared by all instances, so a listener needs no reference to the panel.
 */
#pragma once
// The pause panel: stops the level's time, switches music and sounds, and leads home.
#include <string>

#include "Scripts/UIViewHandler/View.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Button.h"

class PausePanel : public platform::Behaviour {
  public:
    // Static, so a subscription is not tied to one panel's lifetime: a listener has to remove its
    // own.
    static inline platform::StaticEvent onPausePanelOpen;
    static inline platform::StaticEvent onPausePanelClose;

    platform::Ref<platform::Button> pauseButton;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> homeButton;
    platform::Ref<platform::Button> musicButton;
    platform::Ref<platform::Button> soundButton;
    platform::Ref<View> pausePanel;
    platform::Ref<View> loadingPanel;
    platform::Ref<platform::GameObject> bgMusic;
    platform::Ref<platform::AudioSource> AmAudioSource;
    std::string onSprite = "sound_on";
    std::string offSprite = "sound_off";

    void OnEnable() override;
    void Start() override;

    void PausePanelOpen();
    void CloseButton();
    void HomeButton();
    void LoadSceneDelay();
    void MusicButton();
    void SoundButton();
    void Restart();

    bool IsOpen() const { return open_; }

  private:
    bool open_ = false;
    bool leaving_ = false;
};
