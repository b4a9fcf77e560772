#pragma once
// SDK callback subscriptions that come and go together, each an event and the handler it gets. Attaching an
// attached set, or detaching a detached one, changes nothing, so one callback never runs a handler twice
// however often a unit asks.
#include <functional>
#include <vector>

#include "platform/sdk/SdkEvent.h"

class SdkCallbackSet {
  public:
    // Adds a subscription; the set attaches and detaches them in the order they were added.
    template <class... A>
    void Add(platform::sdk::SdkEvent<A...>& event,
             const typename platform::sdk::SdkEvent<A...>::Handler& handler) {
        wires_.push_back([&event, handler](bool attach) {
            if (attach)
                event += handler;
            else
                event -= handler;
        });
    }

    void Attach();
    void Detach();
    bool attached() const { return attached_; }

  private:
    std::vector<std::function<void(bool attach)>> wires_;
    bool attached_ = false;
};
