#pragma once
// Class-level, parameterless multicast event. Subscribing publishes a new immutable list with a
// compare-and-swap, so it is safe from any thread; raising reads the list once and calls each live
// subscriber in order, synchronously.
#include <atomic>
#include <memory>
#include <vector>

#include "platform/core/Delegate.h"

namespace platform {

class StaticEvent {
  public:
    StaticEvent();
    ~StaticEvent();
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

    void Add(const Action& handler);
    // Removes one occurrence; a handler that is not subscribed leaves the list as it was.
    void Remove(const Action& handler);
    void Raise() const;
    void Clear();
    std::size_t Count() const;

    StaticEvent& operator+=(const Action& handler) {
        Add(handler);
        return *this;
    }
    StaticEvent& operator-=(const Action& handler) {
        Remove(handler);
        return *this;
    }
    void operator()() const { Raise(); }

  private:
    using List = std::vector<Action>;
    std::atomic<std::shared_ptr<const List>> list_;
    int resetId_;
};

}  // namespace platform
