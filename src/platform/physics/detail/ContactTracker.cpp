#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform::detail {

namespace {

Vector3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Vector3 VelocityOf(const ColliderProxy* p, bool beforeStep) {
    if (!p->body) return Vector3(0);
    return beforeStep ? p->body->velocityBeforeStep : ToVec(p->body->body->getLinearVelocity());
}

}  // namespace

void ContactTracker::Diff() {
    std::sort(current_.begin(), current_.end());
    // One entry per pair: solid pairs come once per contact point, so merge their contact ranges. The
    // contacts of one pair are contiguous only per manifold, so gather them into a fresh list.
    std::vector<RawContact>& merged = merged_;
    merged.clear();
    std::size_t out = 0;
    for (std::size_t i = 0; i < current_.size();) {
        std::size_t j = i;
        TouchingPair pair = current_[i];
        pair.firstContact = static_cast<int>(merged.size());
        pair.contactCount = 0;
        for (; j < current_.size() && current_[j].SameKey(pair); ++j) {
            for (int c = 0; c < current_[j].contactCount; ++c)
                merged.push_back(contacts_[static_cast<std::size_t>(current_[j].firstContact + c)]);
            pair.contactCount += current_[j].contactCount;
            pair.trigger = pair.trigger || current_[j].trigger;
        }
        current_[out++] = pair;
        i = j;
    }
    current_.resize(out);
    contacts_.swap(merged);

    std::size_t p = 0, c = 0;
    while (p < previous_.size() || c < current_.size()) {
        if (c == current_.size() || (p < previous_.size() && previous_[p] < current_[c])) {
            const auto& gone = previous_[p++];
            Queue(gone.trigger ? Kind::TriggerExit : Kind::CollisionExit, gone, false);
        } else if (p == previous_.size() || current_[c] < previous_[p]) {
            const auto& fresh = current_[c++];
            Queue(fresh.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, fresh, true);
        } else {
            const auto& before = previous_[p++];
            const auto& now = current_[c++];
            if (before.trigger != now.trigger) {
                Queue(before.trigger ? Kind::TriggerExit : Kind::CollisionExit, before, false);
                Queue(now.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, now, true);
            } else if (now.trigger) {
                Queue(Kind::TriggerStay, now, false);
            }
        }
    }
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::Queue(Kind kind, const TouchingPair& pair, bool withContacts) {
    Message m{kind,
              Ref<Collider>(pair.pa->collider),
              Ref<Collider>(pair.pb->collider),
              pair.pa,
              pair.pb,
              Vector3(0),
              {}};
    if (kind == Kind::CollisionEnter || kind == Kind::CollisionExit) {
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

void ContactTracker::Deliver() {
    delivering_ = true;
    for (auto* list : {&exits_, &enters_, &stays_})
        for (std::size_t i = 0; i < list->size(); ++i) DeliverOne((*list)[i]);
    exits_.clear();
    enters_.clear();
    stays_.clear();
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
        for (const auto* gone : forgotten_)
            if (gone == m.pa || gone == m.pb) return false;
        return true;
    };
    if (!valid()) return;

    auto sendTo = [&](GameObject& object, auto&& call) -> bool {
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object.components()[i].get());
            if (!behaviour || !behaviour->isActiveAndEnabled() || behaviour->IsDestroying()) continue;
            call(*behaviour);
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
            auto contactsFor = [&](Collider& self, Collider& other, float sign) {
                std::vector<ContactPoint> points;
                points.reserve(m.contacts.size());
                for (const auto& c : m.contacts)
                    points.push_back({c.point, c.normal * sign, c.separation, &self, &other});
                return points;
            };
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

void ContactTracker::Forget(const ColliderProxy* proxy) {
    std::erase_if(previous_, [proxy](const TouchingPair& p) { return p.pa == proxy || p.pb == proxy; });
    if (delivering_) forgotten_.push_back(proxy);
}

bool ContactTracker::WasTriggerPair(std::uint64_t a, std::uint64_t b) const {
    TouchingPair key;
    key.a = a;
    key.b = b;
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key);
    return it != previous_.end() && it->SameKey(key) && it->trigger;
}

void ContactTracker::Clear() {
    current_.clear();
    previous_.clear();
    contacts_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    forgotten_.clear();
}

}  // namespace platform::detail
