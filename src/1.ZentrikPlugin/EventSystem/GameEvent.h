#pragma once

// Base of every event carried by the plugin's bus. A subscriber receives the very object that was raised.
class GameEvent {
  public:
    virtual ~GameEvent() = default;
};
