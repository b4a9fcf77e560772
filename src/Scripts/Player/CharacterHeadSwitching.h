#pragma once
// Dresses a character when it appears: the child wears the equipped head band and the player's name; a
// bot wears a random head and name and, on soda levels, now and then pops up a chat bubble.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class CharacterHeadSwitching : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> characterHeads;
    platform::Ref<platform::Text> multiPlayerName;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::Text> commentText;
    std::vector<std::string> multiPlayerNames;
    std::vector<std::string> commentsChat;
    platform::Ref<platform::GameObject> chatBox;
    bool isPlayer = false;
    bool isMultiPlayer = false;
    bool isSoda = false;
    int x = 0, y = 0, z = 0;
    int randomNumber = 0;

    void OnEnable() override;

  private:
    platform::Routine Bubble();
    void ShowHead(int index);
};
