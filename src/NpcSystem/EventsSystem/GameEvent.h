#pragma once

namespace NpcSystem {

// Base of the events of the actors' own bus; unrelated to the plugin's GameEvent.
class GameEvent {
  public:
    virtual ~GameEvent() = default;
};

}  // namespace NpcSystem
