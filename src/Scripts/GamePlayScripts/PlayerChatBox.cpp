/*
 * Shows a chosen line of text in a bubble until the warm-up ends, then hides the bubble and its
 * buttons. The handler is attached on enable and detached on disable, since the event is static
 * and outlives this object.
 */
#include "Scripts/GamePlayScripts/PlayerChatBox.h"

#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "platform/core/Debug.h"

using namespace platform;

void PlayerChatBox::OnEnable() {
    WarmUpTimer::onWarmUpTimerCompleted += Action(this, &PlayerChatBox::ChatBoxButtonDisable);
}

void PlayerChatBox::OnDisable() {
    WarmUpTimer::onWarmUpTimerCompleted -= Action(this, &PlayerChatBox::ChatBoxButtonDisable);
}

void PlayerChatBox::ChatBox(int i) {
    // With three messages, 0 to 2 pass; 3 or -1 only logs a warning.
    if (i < 0 || i >= static_cast<int>(chatboxText.size())) {
        Debug::LogWarning("PlayerChatBox " + gameObject().name + ": no message " + std::to_string(i));
        return;
    }
    if (chatBox) chatBox->SetActive(true);
    if (chatText) chatText->SetText(chatboxText[static_cast<std::size_t>(i)]);
}

void PlayerChatBox::ChatBoxButtonDisable() {
    for (auto& button : chatboxBtn)
        if (button) button->gameObject().SetActive(false);
    if (chatBox) chatBox->SetActive(false);
}
