#include "Scripts/GamePlayScripts/MultiplayerCommentChatBox.h"

#include "platform/core/Debug.h"
#include "platform/core/RandomStream.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void MultiplayerCommentChatBox::Start() {
    if (chatBox.empty()) return;
    if (commentsChat.empty()) {
        Debug::LogWarning("MultiplayerCommentChatBox " + gameObject().name + ": no comments");
        return;
    }
    // A look only: its own stream, so the bubble shifts no draw of the bots, pickups or seeker.
    z = RandomStream::Get("chatter").Range(0, static_cast<int>(commentsChat.size()));
    if (z < static_cast<int>(commentText.size()) && commentText[static_cast<std::size_t>(z)])
        commentText[static_cast<std::size_t>(z)]->SetText(commentsChat[static_cast<std::size_t>(z)]);
    else
        Debug::LogWarning("MultiplayerCommentChatBox " + gameObject().name + ": no label for comment " +
                          std::to_string(z));
    if (t < 0 || t >= static_cast<int>(chatBox.size()) || !chatBox[static_cast<std::size_t>(t)]) {
        Debug::LogWarning("MultiplayerCommentChatBox " + gameObject().name + ": no chat bubble " +
                          std::to_string(t));
        return;
    }
    StartCoroutine(ChatBoxRoutine(chatBox[static_cast<std::size_t>(t)]));
}

Routine MultiplayerCommentChatBox::ChatBoxRoutine(Ref<GameObject> bubble) {
    // Repeats for the level, but the bubble is inactive after its first round: it is seen once.
    while (bubble) {
        co_await WaitForSeconds{3.0f};
        if (!bubble) co_return;
        tween::DOScale(bubble->transform(), 1.0f, 1.0f).From(Vector3(0)).SetEase(Ease::OutBounce);
        co_await WaitForSeconds{6.0f};
        if (!bubble) co_return;
        tween::DOScale(bubble->transform(), 0.0f, 1.0f).From(Vector3(1)).SetEase(Ease::OutBounce);
        co_await WaitForSeconds{2.0f};
        if (!bubble) co_return;
        bubble->SetActive(false);
    }
}
