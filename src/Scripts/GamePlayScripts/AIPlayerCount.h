#pragma once
// The "players left" label: the bot players still in the game out of all of them, one fewer each time
// the seeker finds a bot.
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class AIPlayerCount : public platform::Behaviour {
  public:
    int totalAiPlayers = 0;
    int alivePlayers = 0;
    platform::Ref<platform::Text> collectionText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UpdateAiNumbers();

  private:
    void WriteLabel();
};
