#pragma once
// Notification list (onShow, onClick, onTriggerEnter...): listeners wired by a scene builder stay for the
// life of the list; listeners added by code can be removed again, and RemoveAllListeners drops only those.
#include <vector>

#include "platform/core/Delegate.h"

namespace platform {

template <class... A>
class Notifier {
  public:
    using Listener = Delegate<void(A...)>;

    // Scene wiring: not removed by RemoveAllListeners.
    void AddPersistentListener(Listener listener) { entries_.push_back({std::move(listener), true}); }
    void AddListener(Listener listener) { entries_.push_back({std::move(listener), false}); }
    void RemoveListener(const Listener& listener) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (!it->persistent && it->listener == listener) {
                entries_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
    }

    // Listeners added or removed by a listener take effect from the next Invoke.
    void Invoke(A... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e.listener.IsAlive()) e.listener(args...);
    }

    std::size_t GetListenerCount() const { return entries_.size(); }
    bool HasListeners() const { return !entries_.empty(); }

  private:
    struct Entry {
        Listener listener;
        bool persistent;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
