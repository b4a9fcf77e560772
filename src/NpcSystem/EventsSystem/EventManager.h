#pragma once
// The actors' bus: the same mechanism as the plugin's with its own tables, so an event raised on one is
// never delivered on the other.
#include "NpcSystem/EventsSystem/GameEvent.h"
#include "platform/core/TypedEventBus.h"

namespace NpcSystem {

class EventManager : public platform::StaticEventBus<GameEvent> {
  public:
    EventManager() = delete;
    static const auto& Events() { return tables().events; }
    static const auto& EventLookups() { return tables().lookups; }
};

}  // namespace NpcSystem
