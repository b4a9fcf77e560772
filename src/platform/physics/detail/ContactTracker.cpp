/*
 * Turns touching collider pairs into enter, stay and exit messages and sends them to the
 * behaviours that handle them. Trigger pairs persist between steps and are updated from the
 * colliders that moved, while solid pairs are gathered afresh and compared with the last step's. A
 * step runs in order: BeginTriggerPass, TouchTrigger per overlap, EndTriggerPass, then Diff, which
 * queues messages, then Deliver, which calls the handlers. Forget takes a leaving collider out of
 * this state at any point, even from inside a handler.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourClass.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

// Sections: handler masks; trigger passes; the step's diff and queue; delivery; forgetting.

namespace platform::detail {

namespace {

Vector3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A collider without a body counts as standing still. Only linear velocity is used, so spin adds
// nothing.
Vector3 VelocityOf(const ColliderProxy* p, bool beforeStep) {
    if (!p->body) return Vector3(0);
    return beforeStep ? p->body->velocityBeforeStep : ToVec(p->body->body->getLinearVelocity());
}

// Disabled components count too; whether one may receive a message is checked at delivery.
std::uint32_t HandlersOn(const GameObject& object) {
    std::uint32_t mask = 0;
    for (const auto& c : object.components())
        if (const BehaviourClass* record = ClassOf(*c)) mask |= record->overrides;
    return mask;
}

// The physics messages the classes on a collider's side handle: its object's, and its body object's when
// that is another one. Worked out again after components were added or removed anywhere.
std::uint32_t Handlers(ColliderProxy& p) {
    // The cache is compared by componentEpoch alone, so code that changes p.body without a new
    // epoch has to reset handlersEpoch itself.
    if (p.handlersEpoch == componentEpoch) return p.handlers;
    const GameObject& own = p.collider->gameObject();
    std::uint32_t mask = HandlersOn(own);
    if (p.body && &p.body->rb->gameObject() != &own) mask |= HandlersOn(p.body->rb->gameObject());
    p.handlers = mask & kPhysicsMessageHooks;
    p.handlersEpoch = componentEpoch;
    return p.handlers;
}

}  // namespace

// ---- trigger passes -------------------------------------------------------------------------------

void ContactTracker::BeginTriggerPass(const std::vector<ColliderProxy*>& moved) {
    // Advances once per pass, even when nothing moved: TouchTrigger stamps new pairs with this
    // number and Diff compares it to hold back their first Stay.
    ++step_;
    // Pairs between two unmoved colliders keep seen set, so they survive the pass without being
    // tested again.
    for (ColliderProxy* p : moved)
        for (TriggerPair* pair : p->triggerPairs) pair->seen = false;
}

void ContactTracker::TouchTrigger(ColliderProxy& x, ColliderProxy& y) {
    // The lower id goes first, so a pair reported as (7, 3) or (3, 7) finds the same entry, {3,
    // 7}.
    ColliderProxy* lo = x.id < y.id ? &x : &y;
    ColliderProxy* hi = x.id < y.id ? &y : &x;
    // Both colliders and stayPairs_ keep pointers to the entry, so this map must leave its
    // elements in place as it grows.
    auto [it, fresh] = triggers_.try_emplace(PairKey{lo->id, hi->id});
    TriggerPair& pair = it->second;
    pair.seen = true;
    // A known pair needs just its seen mark. When both colliders moved and each reports the other,
    // this also keeps it to one Enter.
    if (!fresh) return;
    pair.pa = lo;
    pair.pb = hi;
    pair.bornStep = step_;
    // The slot is the index the pair is about to take in the list; Erase relies on it to remove
    // the pair without a search.
    pair.slotA = static_cast<int>(lo->triggerPairs.size());
    lo->triggerPairs.push_back(&pair);
    pair.slotB = static_cast<int>(hi->triggerPairs.size());
    hi->triggerPairs.push_back(&pair);
    // Has to be decided here, since RefreshStays looks at existing pairs again only after
    // componentEpoch changes.
    SetStay(pair, WantsStay(pair));
    TouchingPair event;
    event.a = lo->id;
    event.b = hi->id;
    event.pa = lo;
    event.pb = hi;
    event.trigger = true;
    enterEvents_.push_back(event);
}

void ContactTracker::EndTriggerPass(const std::vector<ColliderProxy*>& moved) {
    for (ColliderProxy* p : moved) {
        // Gathered first because Erase reorders p->triggerPairs, which would upset a loop running
        // over it.
        scratch_.clear();
        for (TriggerPair* pair : p->triggerPairs)
            if (!pair->seen) scratch_.push_back(pair);
        // If both colliders moved, the pair is erased from both lists on the first one's turn, so
        // the second adds no further Exit.
        for (TriggerPair* pair : scratch_) {
            TouchingPair event;
            event.a = pair->pa->id;
            event.b = pair->pb->id;
            event.pa = pair->pa;
            event.pb = pair->pb;
            event.trigger = true;
            exitEvents_.push_back(event);
            // Comes after the event is filled in, because it destroys the pair.
            Erase(*pair);
        }
    }
}

// A Stay handler on either side is enough to list the pair.
bool ContactTracker::WantsStay(const TriggerPair& pair) {
    return ((Handlers(*pair.pa) | Handlers(*pair.pb)) & kTriggerStayHook) != 0;
}

void ContactTracker::SetStay(TriggerPair& pair, bool wanted) {
    // A stayIndex of -1 means not listed, so this returns when the pair is already as wanted.
    if (wanted == (pair.stayIndex >= 0)) return;
    if (wanted) {
        pair.stayIndex = static_cast<int>(stayPairs_.size());
        stayPairs_.push_back(&pair);
        return;
    }
    // The last pair fills the gap: removing P from [P, Q, R] gives [R, Q] with R's index 0. If the
    // pair is itself the last, it briefly writes its own index, so the reset to -1 must come at
    // the end.
    TriggerPair* last = stayPairs_.back();
    stayPairs_[static_cast<std::size_t>(pair.stayIndex)] = last;
    last->stayIndex = pair.stayIndex;
    stayPairs_.pop_back();
    pair.stayIndex = -1;
}

// Out of both colliders' lists by its slots, the last pair of each list taking its place: a trigger
// overlapping thousands of others lets them go one by one at no search.
void ContactTracker::Erase(TriggerPair& pair) {
    // Must precede the map erase, or stayPairs_ would keep a pointer to a destroyed pair.
    SetStay(pair, false);
    auto unlist = [&pair](ColliderProxy& side, int slot) {
        // The moved pair may hold this collider as pa or as pb, so the matching one of its two
        // slots is updated.
        TriggerPair* last = side.triggerPairs.back();
        side.triggerPairs[static_cast<std::size_t>(slot)] = last;
        (last->pa == &side ? last->slotA : last->slotB) = slot;
        side.triggerPairs.pop_back();
    };
    unlist(*pair.pa, pair.slotA);
    unlist(*pair.pb, pair.slotB);
    // Goes last, as it ends the lifetime of pair; the reference is dead once this returns.
    triggers_.erase(PairKey{pair.pa->id, pair.pb->id});
}

// A component added or removed somewhere may have brought or taken a Stay handler.
void ContactTracker::RefreshStays() {
    if (stayEpoch_ == componentEpoch) return;
    stayEpoch_ = componentEpoch;
    for (auto& [key, pair] : triggers_) SetStay(pair, WantsStay(pair));
}

// ---- the step's diff and queue -----------------------------------------------------------------

void ContactTracker::Diff() {
    // Without this, the comparison below would queue exits for colliders that have already been
    // forgotten.
    PurgeGone();
    // Brings entries of one pair together for the merge, and gives the order the walk against
    // previous_ depends on.
    std::sort(current_.begin(), current_.end());
    // One entry per pair: solid pairs come once per contact point, so merge their contact ranges. The
    // contacts of one pair are contiguous only per manifold, so gather them into a fresh list.
    std::vector<RawContact>& merged = merged_;
    merged.clear();
    std::size_t out = 0;
    // Entries (1,2) with 2 contacts, (1,2) with 1 and (3,4) with 1 become (1,2) with range 0 to 2
    // and (3,4) with range 3. Writing back in place works because out does not pass i.
    for (std::size_t i = 0; i < current_.size();) {
        std::size_t j = i;
        TouchingPair pair = current_[i];
        pair.firstContact = static_cast<int>(merged.size());
        pair.contactCount = 0;
        for (; j < current_.size() && current_[j].SameKey(pair); ++j) {
            for (int c = 0; c < current_[j].contactCount; ++c)
                merged.push_back(contacts_[static_cast<std::size_t>(current_[j].firstContact + c)]);
            pair.contactCount += current_[j].contactCount;
        }
        current_[out++] = pair;
        i = j;
    }
    current_.resize(out);
    // The new ranges index the merged list, so it must be in contacts_ before Queue copies from
    // it. The old list's storage is reused next time.
    contacts_.swap(merged);

    // Solid pairs against the last step's; their messages join the triggers' in one id order.
    std::size_t p = 0, c = 0;
    // Walks two sorted lists at once. With previous 1-2, 3-4 and current 1-2, 5-6, the pair 1-2 is
    // in both and gives nothing, 3-4 exits and 5-6 enters.
    while (p < previous_.size() || c < current_.size()) {
        if (c == current_.size() || (p < previous_.size() && previous_[p] < current_[c]))
            exitEvents_.push_back(previous_[p++]);
        else if (p == previous_.size() || current_[c] < previous_[p])
            enterEvents_.push_back(current_[c++]);
        else
            ++p, ++c;
    }
    // Exits go without contacts: their ranges belong to an earlier step's list, which contacts_ no
    // longer holds.
    QueueSorted(exitEvents_, false);
    QueueSorted(enterEvents_, true);

    RefreshStays();
    // Swap removal leaves this list in arbitrary order; sorting makes Stay messages come in id
    // order.
    std::sort(stayPairs_.begin(), stayPairs_.end(), [](const TriggerPair* x, const TriggerPair* y) {
        return x->pa->id != y->pa->id ? x->pa->id < y->pa->id : x->pb->id < y->pb->id;
    });
    for (std::size_t i = 0; i < stayPairs_.size(); ++i) {
        TriggerPair& pair = *stayPairs_[i];
        // The sort moved the pairs, so each index is written again, even for pairs skipped below;
        // SetStay would otherwise remove the wrong one.
        pair.stayIndex = static_cast<int>(i);
        // A pair born in step 7 gets its Enter in step 7 and its first Stay in step 8.
        if (pair.bornStep == step_) continue;  // entered this step
        TouchingPair event;
        event.pa = pair.pa;
        event.pb = pair.pb;
        Queue(Kind::TriggerStay, event, false);
    }
    // The merged, sorted list becomes the next step's previous_, which is why that list needs no
    // sort of its own.
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::QueueSorted(std::vector<TouchingPair>& events, bool enters) {
    std::sort(events.begin(), events.end());
    for (const TouchingPair& e : events) {
        const Kind kind = e.trigger ? (enters ? Kind::TriggerEnter : Kind::TriggerExit)
                                    : (enters ? Kind::CollisionEnter : Kind::CollisionExit);
        // Nobody on either side handles it: no message at all.
        const std::uint32_t hook = kind == Kind::TriggerEnter     ? kTriggerEnterHook
                                   : kind == Kind::TriggerExit    ? kTriggerExitHook
                                   : kind == Kind::CollisionEnter ? kCollisionEnterHook
                                                                  : kCollisionExitHook;
        // This tests both sides together; DeliverOne checks again which components have the hook.
        if (!((Handlers(*e.pa) | Handlers(*e.pb)) & hook)) continue;
        Queue(kind, e, enters);
    }
    events.clear();
}

void ContactTracker::Queue(Kind kind, const TouchingPair& pair, bool withContacts) {
    Message m{kind, pair.pa->collider, pair.pb->collider, pair.pa, pair.pb, Vector3(0), {}};
    if (kind == Kind::CollisionEnter || kind == Kind::CollisionExit) {
        // Enter uses the velocities saved before the step, as the solver has already changed the
        // current ones by now; Exit uses the current ones. Contacts are copied, so the message
        // does not depend on contacts_ later.
        const bool before = kind == Kind::CollisionEnter;
        m.relativeVelocity = VelocityOf(pair.pa, before) - VelocityOf(pair.pb, before);
        if (withContacts)
            m.contacts.assign(contacts_.begin() + pair.firstContact,
                              contacts_.begin() + pair.firstContact + pair.contactCount);
    }
    switch (kind) {
        case Kind::TriggerExit:
        case Kind::CollisionExit:
            exits_.push_back(std::move(m));
            break;
        case Kind::TriggerEnter:
        case Kind::CollisionEnter:
            enters_.push_back(std::move(m));
            break;
        case Kind::TriggerStay:
            stays_.push_back(std::move(m));
            break;
    }
}

// ---- delivery -------------------------------------------------------------------------------------

void ContactTracker::Deliver() {
    // While this is set, Forget records leaving proxies so that messages still waiting for them
    // are dropped.
    delivering_ = true;
    // Every exit goes out before any enter, and stays come last.
    for (auto* list : {&exits_, &enters_, &stays_})
        for (std::size_t i = 0; i < list->size(); ++i) DeliverOne((*list)[i]);
    exits_.clear();
    enters_.clear();
    stays_.clear();
    // Proxies are matched by address, so an entry left here could wrongly match a later proxy at
    // the same address.
    forgotten_.clear();
    delivering_ = false;
}

void ContactTracker::DeliverOne(const Message& m) {
    // Both colliders must still be in the world with the registration the message was made for.
    auto valid = [&] {
        Collider* a = m.a;
        Collider* b = m.b;
        if (a->IsDestroying() || b->IsDestroying()) return false;
        if (a->gameObject().IsDestroying() || b->gameObject().IsDestroying()) return false;
        // The proxies are compared as pointers and not read, since a forgotten one may be gone.
        for (const auto* gone : forgotten_)
            if (gone == m.pa || gone == m.pb) return false;
        return true;
    };
    if (!valid()) return;

    const std::uint32_t hook = m.kind == Kind::TriggerEnter     ? kTriggerEnterHook
                               : m.kind == Kind::TriggerStay    ? kTriggerStayHook
                               : m.kind == Kind::TriggerExit    ? kTriggerExitHook
                               : m.kind == Kind::CollisionEnter ? kCollisionEnterHook
                                                                : kCollisionExitHook;
    // To the components whose class handles the message, decided by the class record, not a cast.
    auto sendTo = [&](GameObject& object, auto&& call) -> bool {
        // Indexed, with the size read each round, because a handler may add or remove components
        // on this object.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            const BehaviourClass* record = ClassOf(component);
            if (!record || !(record->overrides & hook)) continue;
            // The cast is unchecked, so a class record with one of these hooks must belong to a
            // Behaviour.
            auto& behaviour = static_cast<Behaviour&>(component);
            if (!behaviour.isActiveAndEnabled() || behaviour.IsDestroying()) continue;
            call(behaviour);
            // The handler may have destroyed or unregistered either collider. False ends the whole
            // message, including the other side's share.
            if (!valid()) return false;
        }
        return true;
    };
    // The collider's object, then its body's object when that is another one.
    auto sendToSide = [&](Collider& self, auto&& call) -> bool {
        GameObject& own = self.gameObject();
        Rigidbody* body = self.attachedRigidbody();
        GameObject* bodyObject = body ? &body->gameObject() : nullptr;
        if (!sendTo(own, call)) return false;
        // valid() covers just the colliders' own objects, so the body's object needs its own
        // destroying check. Skipping it when it equals own avoids sending twice.
        if (bodyObject && bodyObject != &own && !bodyObject->IsDestroying())
            if (!sendTo(*bodyObject, call)) return false;
        return true;
    };

    Collider& a = *m.a;
    Collider& b = *m.b;
    switch (m.kind) {
        case Kind::TriggerEnter:
            if (sendToSide(a, [&](Behaviour& h) { h.OnTriggerEnter(*m.b); }))
                sendToSide(b, [&](Behaviour& h) { h.OnTriggerEnter(*m.a); });
            break;
        case Kind::TriggerStay:
            if (sendToSide(a, [&](Behaviour& h) { h.OnTriggerStay(*m.b); }))
                sendToSide(b, [&](Behaviour& h) { h.OnTriggerStay(*m.a); });
            break;
        case Kind::TriggerExit:
            if (sendToSide(a, [&](Behaviour& h) { h.OnTriggerExit(*m.b); }))
                sendToSide(b, [&](Behaviour& h) { h.OnTriggerExit(*m.a); });
            break;
        case Kind::CollisionEnter:
        case Kind::CollisionExit: {
            // Normals are stored as side a sees them, so b gets them flipped: (0, 1, 0) becomes
            // (0, -1, 0). An Exit has no contacts and yields an empty list.
            auto contactsFor = [&](Collider& self, Collider& other, float sign) {
                std::vector<ContactPoint> points;
                points.reserve(m.contacts.size());
                for (const auto& c : m.contacts)
                    points.push_back({c.point, c.normal * sign, c.separation, &self, &other});
                return points;
            };
            // Built once per side and shared by all its handlers. The velocity is a's minus b's,
            // hence the negation for b.
            Collision forA(b, a, m.relativeVelocity, contactsFor(a, b, 1.0f));
            Collision forB(a, b, -m.relativeVelocity, contactsFor(b, a, -1.0f));
            if (m.kind == Kind::CollisionEnter) {
                if (sendToSide(a, [&](Behaviour& h) { h.OnCollisionEnter(forA); }))
                    sendToSide(b, [&](Behaviour& h) { h.OnCollisionEnter(forB); });
            } else {
                if (sendToSide(a, [&](Behaviour& h) { h.OnCollisionExit(forA); }))
                    sendToSide(b, [&](Behaviour& h) { h.OnCollisionExit(forB); });
            }
            break;
        }
    }
}

// ---- forgetting -----------------------------------------------------------------------------------

// Its solid pairs of the last step go at the next purge (one pass for every collider that left), so
// unloading many colliders is not a pass over the pairs for each.
void ContactTracker::Forget(ColliderProxy* proxy) {
    // Neither kind of pair gets an Exit from this: trigger pairs are erased without an event, and
    // solid ones are purged before Diff compares.
    gone_.insert(proxy->id);
    while (!proxy->triggerPairs.empty()) Erase(*proxy->triggerPairs.back());
    if (delivering_) forgotten_.push_back(proxy);
}

// Const so that touchingCount can call it. Erasing keeps the remaining pairs in order, which
// Diff's walk needs.
void ContactTracker::PurgeGone() const {
    if (gone_.empty()) return;
    std::erase_if(previous_, [this](const TouchingPair& p) { return gone_.count(p.a) || gone_.count(p.b); });
    gone_.clear();
}

int ContactTracker::touchingCount() const {
    // Solid pairs of forgotten colliders linger until a purge and would be counted; their trigger
    // pairs went at once in Forget.
    PurgeGone();
    return static_cast<int>(previous_.size() + triggers_.size());
}

void ContactTracker::Clear() {
    gone_.clear();
    // The proxies' lists point into triggers_, so they are emptied before it is; every proxy in a
    // pair must still exist here. No Exit is queued.
    for (auto& [key, pair] : triggers_) {
        pair.pa->triggerPairs.clear();
        pair.pb->triggerPairs.clear();
    }
    triggers_.clear();
    stayPairs_.clear();
    current_.clear();
    previous_.clear();
    contacts_.clear();
    enterEvents_.clear();
    exitEvents_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    forgotten_.clear();
}

}  // namespace platform::detail
