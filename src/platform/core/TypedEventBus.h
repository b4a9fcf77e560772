#pragma once
// Typed publish/subscribe bus: a raised event reaches the callbacks subscribed for its exact run-time class
// (never those of a base class), in subscription order. Each typed callback gets one wrapper, filed under
// the callback's identity, so a callback built afresh for the same target and handler finds it again.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ClassState.h"
#include "platform/core/Delegate.h"

namespace platform {

template <class Base>
class TypedEventBus {
  public:
    using Wrapper = Delegate<void(Base&)>;
    using List = std::vector<Wrapper>;

    template <class T>
    void AddListener(const Delegate<void(T&)>& callback) {
        static_assert(std::is_base_of_v<Base, T>, "events on this bus derive from its base event class");
        const DelegateKey key = callback.Key();
        if (lookups.contains(key)) return;  // never subscribed twice
        Wrapper wrapper(Unowned([callback](Base& e) {
            if (callback.IsAlive()) callback(static_cast<T&>(e));
        }));
        lookups.emplace(key, wrapper);
        auto& slot = events[typeid(T)];
        auto next = std::make_shared<List>(slot ? *slot : List{});
        next->push_back(std::move(wrapper));
        slot = std::move(next);
    }

    template <class T>
    void RemoveListener(const Delegate<void(T&)>& callback) {
        auto found = lookups.find(callback.Key());
        if (found == lookups.end()) return;
        if (auto entry = events.find(typeid(T)); entry != events.end()) {
            auto next = std::make_shared<List>(*entry->second);
            for (auto it = next->begin(); it != next->end(); ++it)
                if (*it == found->second) {
                    next->erase(it);
                    break;
                }
            if (next->empty())
                events.erase(entry);
            else
                entry->second = std::move(next);
        }
        lookups.erase(found);
    }

    // Subscribers added or removed during a raise take effect from the next raise.
    void RaiseEvent(Base& e) const {
        auto entry = events.find(typeid(e));
        if (entry == events.end()) return;
        const auto list = entry->second;
        for (const auto& wrapper : *list) wrapper(e);
    }

    void Clear() {
        events.clear();
        lookups.clear();
    }

    std::unordered_map<std::type_index, std::shared_ptr<const List>> events;
    std::unordered_map<DelegateKey, Wrapper, DelegateKeyHash> lookups;
};

}  // namespace platform

namespace platform {

// A class-level bus: one set of tables per base event class, cleared when an engine is made or torn down.
template <class Base>
class StaticEventBus {
  public:
    using Tables = TypedEventBus<Base>;

    template <class T>
    static void AddListener(const Delegate<void(T&)>& callback) {
        tables().template AddListener<T>(callback);
    }
    template <class T>
    static void RemoveListener(const Delegate<void(T&)>& callback) {
        tables().template RemoveListener<T>(callback);
    }
    static void RaiseEvent(Base& e) { tables().RaiseEvent(e); }

  protected:
    static Tables& tables() {
        static Tables bus;
        static const int reset = ClassState::OnReset([] { bus.Clear(); });
        (void)reset;
        return bus;
    }
};

}  // namespace platform
