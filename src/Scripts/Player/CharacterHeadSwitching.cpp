/*
 * Picks the look of a character each time it is enabled. The player branch reads the stored
 * preferences and returns; the bot branch draws random indices and may start Bubble, a coroutine
 * that shows and hides the chat box on timers. ShowHead switches one head on and leaves the others
 * as they are.
 */
#include "Scripts/Player/CharacterHeadSwitching.h"

#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void CharacterHeadSwitching::ShowHead(int index) {
    if (index < 0 || index >= static_cast<int>(characterHeads.size())) return;
    if (GameObject* head = characterHeads[static_cast<std::size_t>(index)].get()) head->SetActive(true);
}

void CharacterHeadSwitching::OnEnable() {
    if (isPlayer) {
        int band = PlayerPrefs::GetInt(PrefKeys::headBands, 0);
        if (band < 0 || band >= static_cast<int>(characterHeads.size())) {
            Debug::LogWarning("CharacterHeadSwitching " + gameObject().name + ": stored head band " +
                              std::to_string(band) + " is not one of its " +
                              std::to_string(characterHeads.size()) + " heads, using head 0");
            band = 0;
        }
        ShowHead(band);
        if (playerName) playerName->SetText(PlayerPrefs::GetString(PrefKeys::userName, ""));
        return;
    }
    if (!isMultiPlayer) return;
    x = Random::Range(0, static_cast<int>(characterHeads.size()));
    // With no heads at all, the bounds check in ShowHead rejects whatever index was drawn.
    ShowHead(x);
    y = Random::Range(0, static_cast<int>(multiPlayerNames.size()));
    if (multiPlayerName && !multiPlayerNames.empty())
        multiPlayerName->SetText(multiPlayerNames[static_cast<std::size_t>(y)]);
    if (isSoda && chatBox && !commentsChat.empty()) StartCoroutine(Bubble());
}

// A full round waits 3 + 6 + 2 = 11 seconds. The chat box can be destroyed during a wait, so it is
// checked again after each one. The caller has made sure that commentsChat is not empty.
Routine CharacterHeadSwitching::Bubble() {
    while (true) {
        randomNumber = Random::Range(0, 2);
        co_await WaitForSeconds{3.0f};
        if (!chatBox) co_return;
        if (randomNumber == 1) {
            chatBox->SetActive(false);
            co_return;  // this bot stays silent from now on
        }
        z = Random::Range(0, static_cast<int>(commentsChat.size()));
        if (commentText) commentText->SetText(commentsChat[static_cast<std::size_t>(z)]);
        chatBox->SetActive(true);
        // Starts from zero so that the tween has a size to grow from, whatever scale the last
        // round left.
        chatBox->transform().SetLocalScale(Vector3(0));
        tween::DOScale(chatBox->transform(), Vector3(1), 1.0f).SetEase(Ease::OutBounce);
        co_await WaitForSeconds{6.0f};
        if (!chatBox) co_return;
        tween::DOScale(chatBox->transform(), Vector3(0), 1.0f).SetEase(Ease::OutBounce);
        // Longer than the one-second shrink, so the box is switched off only after the tween has
        // had time to finish.
        co_await WaitForSeconds{2.0f};
        if (!chatBox) co_return;
        chatBox->SetActive(false);
    }
}
