/*
 * Loads the stored name into the input field and the label at start, and saves what was typed on
 * confirm. Both paths go through CappedName, so an overlong stored name is shortened before it is
 * shown, just as a typed one is before it is saved.
 */
#include "Scripts/Menu/UserProfile.h"

#include "Scripts/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

// Counts code points but cuts at a byte offset, so a multi-byte character is never split. For
// twenty two-byte letters the loop stops after 16 passes with end at 32, and 32 bytes are
// returned.
std::string UserProfile::CappedName(std::string_view text) {
    std::size_t end = 0;
    int characters = 0;
    while (end < text.size() && characters < kMaxNameLength) {
        // Skip the continuation bytes of one code point.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    return std::string(text.substr(0, end));
}

void UserProfile::Awake() {
    if (userNameField) userNameField->characterLimit = kMaxNameLength;
    if (userNameLabel) userNameLabel->supportRichText = false;
}

void UserProfile::Start() {
    if (profileConfirmButton)
        profileConfirmButton->onClick.AddListener(platform::Action(this, &UserProfile::ProfileConfirm));
    const std::string stored = CappedName(PlayerPrefs::GetString(PrefKeys::userName, ""));
    if (userNameField) userNameField->SetText(stored);
    ShowName(stored);
}

void UserProfile::ProfileConfirm() {
    const std::string name = CappedName(userNameField ? userNameField->text() : std::string());
    PlayerPrefs::SetString(PrefKeys::userName, name);
    // Set on every confirm, even when the name is empty.
    PlayerPrefs::SetInt(PrefKeys::Profile, 1);
    ShowName(name);
    if (profilePanel) profilePanel->Hide(0);
}

void UserProfile::ShowName(const std::string& name) {
    if (!userNameLabel) return;
    userNameLabel->SetText(name.empty() ? noNameText : name);
    userNameLabel->color.a = name.empty() ? 0.75f : 1.0f;
}
