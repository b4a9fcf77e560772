/*
 * Once per late update, compares the bounds of the registered colliders pair by pair and turns the
 * difference between the last and the new set of overlaps into enter and exit calls on the
 * Behaviours of both objects. Unregister ends a collider's overlaps at once, outside that frame
 * step. Pairs are stored in instance id order, so a lookup works whichever way round two colliders
 * are given. Handlers can re-enter this service, so pairs_ is brought up to date before the calls
 * go out and is read again between them.
 */
#include "platform/ui/detail/Trigger2DService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/detail/LayoutMemo.h"

namespace platform::detail {

// The lower id goes first: ids 7 and 3 give {3, 7} in either argument order. Pair equality
// compares by position, so a pair stored unordered would not be found.
Trigger2DService::Pair Trigger2DService::Ordered(Collider2D* x, Collider2D* y) {
    return x->GetInstanceID() < y->GetInstanceID() ? Pair{x, y} : Pair{y, x};
}

bool Trigger2DService::Contains(const std::vector<Pair>& list, const Pair& p) const {
    return std::find(list.begin(), list.end(), p) != list.end();
}

bool Trigger2DService::AreOverlapping(const Collider2D& a, const Collider2D& b) const {
    auto* x = const_cast<Collider2D*>(&a);
    auto* y = const_cast<Collider2D*>(&b);
    return Contains(pairs_, Ordered(x, y));
}

void Trigger2DService::Register(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void Trigger2DService::Unregister(Collider2D& collider) {
    std::erase(colliders_, &collider);
    // Overlaps end now, while both sides still exist; the exits go out before this returns.
    std::vector<Ref<Collider2D>> others;
    for (const Pair& p : pairs_)
        if (p.a == &collider || p.b == &collider) others.emplace_back(p.a == &collider ? p.b : p.a);
    if (others.empty()) return;
    // The pairs go before the exits are delivered, so a handler that unregisters the other
    // collider finds no pair left and sends no second exit.
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    Ref<Collider2D> self(&collider);
    for (auto& other : others) {
        if (!other || !self) continue;
        Deliver(*other, *self, false);
        // The leaving collider hears its own exit only while its object is still active; the other
        // side was told above either way.
        if (self && other && self->gameObject().activeInHierarchy()) Deliver(*self, *other, false);
    }
}

void Trigger2DService::OnLateUpdate() {
    const std::size_t n = colliders_.size();
    bounds_.resize(n);
    {
        // Colliders on one panel share their parents' layouts; nothing moves while they are read.
        LayoutMemo memo;
        for (std::size_t i = 0; i < n; ++i) bounds_[i] = colliders_[i]->bounds();
    }

    next_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Collider2D* a = colliders_[i];
        if (a->IsDestroying()) continue;
        // Starting at i + 1 visits each pair once: three colliders give (0,1), (0,2) and (1,2).
        for (std::size_t j = i + 1; j < n; ++j) {
            Collider2D* b = colliders_[j];
            if (b->IsDestroying() || (!a->isTrigger && !b->isTrigger)) continue;
            if (&a->gameObject() == &b->gameObject()) continue;  // one object does not trigger itself
            if (bounds_[i].Overlaps(bounds_[j])) next_.push_back(Ordered(a, b));
        }
    }

    // With old pairs AB, BC and new pairs BC, CD, this queues an exit for AB, then an enter for
    // CD; BC stays silent. Exits are queued ahead of enters.
    events_.clear();
    for (const Pair& p : pairs_)
        if (!Contains(next_, p)) events_.push_back({Ref<Collider2D>(p.a), Ref<Collider2D>(p.b), false});
    for (const Pair& p : next_)
        if (!Contains(pairs_, p)) events_.push_back({Ref<Collider2D>(p.a), Ref<Collider2D>(p.b), true});
    // Swapped before delivery so that handlers asking AreOverlapping, or causing an Unregister,
    // work on this frame's overlaps.
    pairs_.swap(next_);
    if (events_.empty()) return;

    // Handlers may switch colliders off, which ends their overlaps (and delivers those exits) at once;
    // an enter whose overlap already ended that way is not delivered late.
    const auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        if (e.enter && !Contains(pairs_, Pair{a, b})) continue;
        Deliver(*a, *b, e.enter);
        // The first side's handlers may have destroyed a collider or ended the overlap, so an
        // enter is checked again; an exit still goes to the second side.
        if (e.a && e.b && (!e.enter || Contains(pairs_, Pair{a, b}))) Deliver(*b, *a, e.enter);
    }
}

void Trigger2DService::Deliver(Collider2D& self, Collider2D& other, bool enter) {
    GameObject& object = self.gameObject();
    if (object.IsDestroying()) return;
    Ref<Collider2D> otherRef(&other);
    for (Behaviour* b : object.GetComponents<Behaviour>()) {
        if (!otherRef) return;
        if (!b->isActiveAndEnabled() || b->IsDestroying()) continue;
        if (enter)
            b->OnTriggerEnter2D(other);
        else
            b->OnTriggerExit2D(other);
    }
}

}  // namespace platform::detail
