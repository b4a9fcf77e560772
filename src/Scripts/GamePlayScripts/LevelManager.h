#pragma once
// Chooses which one of the scene's inactive levels plays, from the mode's saved progress, and logs the
// level's start. A finished mode replays its last level without advancing its progress.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class LevelManager : public platform::Behaviour {
  public:
    static inline platform::Ref<LevelManager> instance;

    std::vector<platform::Ref<platform::GameObject>> levels;
    bool soda = false;
    bool parkour = false;
    bool beach = false;
    bool valentine = false;
    bool isTutorial = false;
    int currentLevel = 0;
    platform::Ref<platform::GameObject> pickupSpawner;
    platform::Ref<platform::GameObject> multiPlayers;
    platform::Ref<platform::GameObject> interPoints;
    // Scene wiring: run Init in the same step as the level is chosen (the spawner scatters then).
    bool initWhenLevelChosen = true;

    void OnEnable() override;
    void OnDisable() override;
    void Init();

    // True when the mode was already finished and its last level is being replayed: a win then counts
    // but does not move the progress key past the mode's levels.
    bool replayingFinishedMode() const { return replaying_; }
    // The progress key of the scene's mode ("Soda", ...), empty with no mode flag.
    std::string_view progressKey() const;
    platform::GameObject* activeLevel() const { return active_.get(); }

  private:
    void Activate(int index);
    bool replaying_ = false;
    platform::Ref<platform::GameObject> active_;
};
