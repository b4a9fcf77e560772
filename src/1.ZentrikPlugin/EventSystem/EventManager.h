#pragma once
// The plugin's typed bus. Class-level only: no objects of it are made.
#include "1.ZentrikPlugin/EventSystem/GameEvent.h"
#include "platform/core/TypedEventBus.h"

class EventManager : public platform::StaticEventBus<GameEvent> {
  public:
    EventManager() = delete;
    static const auto& _events() { return tables().events; }
    static const auto& _eventLookups() { return tables().lookups; }
};
