#pragma once
// The level controller: places the child on the spawn point, counts deliveries against the goal, and
// announces the win, by the goal delivery or some seconds after the level's commode was knocked down.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

class PickUpSpawner;
class PushCommode;

class LEvelInfo : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onLevelCompleted;

    platform::Ref<platform::Transform> player;
    int itemsToCollected = 5;
    int collectedItems = 0;
    platform::Ref<platform::Text> collectionText;
    platform::Ref<PickUpSpawner> pickUpSpawner;
    platform::Ref<PushCommode> pushCommode;
    platform::Ref<platform::Transform> dateTable;
    platform::Ref<platform::Transform> spawnPoint;
    platform::Ref<platform::GameObject> levelCompleteCutScene;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SpawnPlayer();
    void UpdateCollectedCanNUmbers();
    void LevelCompleteCutSceneEnable();
    void TimeDelay();
    void lvlcomp();

    bool winDecided() const { return winDecided_; }

  private:
    // Hands the goal to the spawner and the table to the commode, each only when it is set.
    void HandOver();
    void WriteText();
    bool winDecided_ = false;
};
