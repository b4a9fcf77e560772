/*
 * Runs the pause panel, the music and sound switches, and the ways out of the level. Opening stops
 * the global time scale, and closing, going home or restarting sets it back to 1. open_ pairs each
 * opening with one closing, while leaving_ blocks the panel and any second exit once a scene
 * change has begun. The switches keep their state in PlayerPrefs, which OnEnable reads back to set
 * the audio and the button sprites.
 */
#include "Scripts/GamePlayScripts/PausePanel.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

using platform::Action;
using platform::PlayerPrefs;

namespace {
// 0 is on; anything else (1, or a corrupt value) reads as off, so one press always turns it on.
bool IsOn(std::string_view key) {
    return PlayerPrefs::GetInt(key, 0) == 0;
}

// A missing button, or one without an Image, is skipped.
void ShowSprite(const platform::Ref<platform::Button>& button, const std::string& sprite) {
    if (!button) return;
    if (auto* image = button->GetComponent<platform::Image>()) image->sprite = sprite;
}
}  // namespace

// Applies the saved choices on every enable, so audio and sprites match the preferences before any
// button is pressed.
void PausePanel::OnEnable() {
    const bool music = IsOn(PrefKeys::Music);
    if (bgMusic) bgMusic->SetActive(music);
    ShowSprite(musicButton, music ? onSprite : offSprite);
    const bool sound = IsOn(PrefKeys::Sound);
    if (AmAudioSource) AmAudioSource->SetEnabled(sound);
    ShowSprite(soundButton, sound ? onSprite : offSprite);
}

void PausePanel::Start() {
    if (closeButton) closeButton->onClick.AddListener(Action(this, &PausePanel::CloseButton));
    if (homeButton) homeButton->onClick.AddListener(Action(this, &PausePanel::HomeButton));
    if (pauseButton) pauseButton->onClick.AddListener(Action(this, &PausePanel::PausePanelOpen));
    if (musicButton) musicButton->onClick.AddListener(Action(this, &PausePanel::MusicButton));
    if (soundButton) soundButton->onClick.AddListener(Action(this, &PausePanel::SoundButton));
}

void PausePanel::PausePanelOpen() {
    if (open_ || leaving_) return;  // already paused: one interstitial, one stop
    open_ = true;
    HybridAdManager::Instance()->ShowInterstitial();
    if (pausePanel) pausePanel->Show(0);
    onPausePanelOpen.Raise();
    // The clock stops last, so listeners of the open event still run at the old time scale.
    platform::Time::SetTimeScale(0);
}

void PausePanel::CloseButton() {
    if (!open_ || leaving_) return;
    open_ = false;
    // Time runs again before the close event, so its listeners already see a scale of 1.
    platform::Time::SetTimeScale(1);
    onPausePanelClose.Raise();
    if (pausePanel) pausePanel->Hide(0);
}

void PausePanel::HomeButton() {
    // Further presses during the 4 second wait would otherwise schedule another load.
    if (leaving_) return;
    leaving_ = true;
    // The time scale outlives the scene, so the menu would start frozen if it stayed at 0.
    platform::Time::SetTimeScale(1);
    if (loadingPanel) loadingPanel->Show(0);
    WC_INVOKE(LoadSceneDelay, 4.0f);
}

void PausePanel::LoadSceneDelay() {
    platform::SceneManager::LoadScene("MainMenu");
}

void PausePanel::MusicButton() {
    // The stored value is inverted: 0 means on. A press while on therefore writes 1, and a stray
    // value such as 7 counts as off and is replaced by 0.
    if (IsOn(PrefKeys::Music)) {
        if (bgMusic) bgMusic->SetActive(false);
        ShowSprite(musicButton, offSprite);
        PlayerPrefs::SetInt(PrefKeys::Music, 1);
    } else {
        if (bgMusic) bgMusic->SetActive(true);
        PlayerPrefs::SetInt(PrefKeys::Music, 0);
        ShowSprite(musicButton, onSprite);
    }
}

void PausePanel::SoundButton() {
    // Works like MusicButton, but switches the audio source component rather than a whole object.
    if (IsOn(PrefKeys::Sound)) {
        if (AmAudioSource) AmAudioSource->SetEnabled(false);
        ShowSprite(soundButton, offSprite);
        PlayerPrefs::SetInt(PrefKeys::Sound, 1);
    } else {
        if (AmAudioSource) AmAudioSource->SetEnabled(true);
        PlayerPrefs::SetInt(PrefKeys::Sound, 0);
        ShowSprite(soundButton, onSprite);
    }
}

void PausePanel::Restart() {
    if (leaving_) return;
    leaving_ = true;
    // A restart pressed on the open pause panel must not start the level frozen.
    platform::Time::SetTimeScale(1);
    // Loading the active scene by its own build index starts the same level scene afresh.
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().buildIndex());
}
