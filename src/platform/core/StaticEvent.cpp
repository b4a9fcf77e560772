/*
 * Keeps the subscribers in an immutable list behind an atomic pointer, where null stands for no
 * subscribers. Add and Remove copy the list, edit the copy and swap it in. Raise walks the
 * snapshot it loaded, so a handler may subscribe or unsubscribe during a raise and the change
 * shows from the next one.
 */
#include "platform/core/StaticEvent.h"

#include <algorithm>

#include "platform/core/ClassState.h"

namespace platform {

StaticEvent::StaticEvent() : resetId_(ClassState::OnReset([this] { Clear(); })) {}

StaticEvent::~StaticEvent() {
    ClassState::Unregister(resetId_);
}

void StaticEvent::Add(const Action& handler) {
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(current ? *current : List{});
        next->push_back(handler);
        // A failed exchange reloads current, so the next pass rebuilds from the list that won.
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void StaticEvent::Remove(const Action& handler) {
    auto current = list_.load();
    for (;;) {
        if (!current) return;
        auto it = std::find(current->begin(), current->end(), handler);
        if (it == current->end()) return;
        std::shared_ptr<const List> next;
        if (current->size() > 1) {
            auto shorter = std::make_shared<List>(*current);
            shorter->erase(shorter->begin() + (it - current->begin()));
            next = std::move(shorter);
        }
        if (list_.compare_exchange_weak(current, next)) return;
    }
}

void StaticEvent::Raise() const {
    const auto list = list_.load();
    if (!list) return;
    for (const auto& handler : *list)
        if (handler.IsAlive()) handler();
}

void StaticEvent::Clear() {
    list_.store(nullptr);
}

std::size_t StaticEvent::Count() const {
    const auto list = list_.load();
    return list ? list->size() : 0;
}

}  // namespace platform
