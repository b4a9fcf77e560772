#pragma once
// A level object of a level scene as the scene holds it: a light, inactive entry with its data. The
// first time the level manager activates it, it builds the level's content (geometry, actors, pickups,
// controller) under itself and wakes it exactly as a level built in advance would wake: parent first,
// then its children in order. A scene so builds only the level that is played.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace Scenes {

class LevelOnDemand : public platform::Behaviour {
  public:
    // Makes the level's objects and components under the (then inactive) level object. Run once.
    std::function<void(platform::GameObject& level)> build;

    bool built() const { return built_; }
    void Awake() override;

  private:
    bool built_ = false;
};

}  // namespace Scenes
