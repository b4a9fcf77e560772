#pragma once
// Scene wiring of one level object of a level scene: when the level manager activates the level, its
// timings go to the scene's timers and its own spawner, bots and interest points become the ones the level
// manager's Init activates. The level objects stay inactive (and this does nothing) until chosen.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class GameTimeStart;
class WarmUpTimer;

namespace Scenes {

class LevelContent : public platform::Behaviour {
  public:
    float warmUpTime = 10;
    float playTime = 90;
    float additionalTime = 20;
    platform::Ref<WarmUpTimer> warmUpTimer;
    platform::Ref<GameTimeStart> gameTimer;
    platform::Ref<platform::GameObject> pickupSpawner;
    platform::Ref<platform::GameObject> multiPlayers;
    platform::Ref<platform::GameObject> interPoints;

    void Awake() override;
};

}  // namespace Scenes
