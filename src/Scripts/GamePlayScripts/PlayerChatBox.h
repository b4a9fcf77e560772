#pragma once
// The child's canned chat before play: each chat button shows its message in the child's bubble; the
// buttons and the bubble go away when the warm-up ends.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class PlayerChatBox : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::Button>> chatboxBtn;
    platform::Ref<platform::GameObject> chatBox;
    std::vector<std::string> chatboxText;
    platform::Ref<platform::Text> chatText;

    void OnEnable() override;
    void OnDisable() override;

    void ChatBox(int i);
    void ChatBoxButtonDisable();
};
