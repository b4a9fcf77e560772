#pragma once
// A bot player's comment bubble: one comment drawn at random for the level pops in 3 s after the
// start, stays, and pops away.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

class MultiplayerCommentChatBox : public platform::Behaviour {
  public:
    std::vector<std::string> commentsChat;
    std::vector<platform::Ref<platform::Text>> commentText;  // parallel to commentsChat
    std::vector<platform::Ref<platform::GameObject>> chatBox;
    int z = 0;
    int t = 0;

    void Start() override;

  private:
    platform::Routine ChatBoxRoutine(platform::Ref<platform::GameObject> bubble);
};
