/*
 * Sets both switches from the saved preferences at start and writes each later change back. A
 * missing entry reads as 0, so both start switched on.
 */
#include "Scripts/Menu/MenuSettings.h"

#include "Scripts/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

void MenuSettings::Start() {
    if (musicToggle) {
        // Set silently and before the listener is added, so loading does not write the preference
        // back.
        musicToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(PrefKeys::Music, 0) == 0);
        musicToggle->onValueChanged.AddListener(
            platform::Delegate<void(bool)>(this, &MenuSettings::SetMusic));
    }
    if (soundToggle) {
        soundToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0);
        soundToggle->onValueChanged.AddListener(
            platform::Delegate<void(bool)>(this, &MenuSettings::SetSound));
    }
}

void MenuSettings::SetMusic(bool on) {
    PlayerPrefs::SetInt(PrefKeys::Music, on ? 0 : 1);
}

void MenuSettings::SetSound(bool on) {
    PlayerPrefs::SetInt(PrefKeys::Sound, on ? 0 : 1);
}
