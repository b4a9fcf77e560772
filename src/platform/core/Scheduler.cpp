/*
 * Runs named calls of behaviours when their time comes. A call lives in a reusable slot of
 * entries_; a heap orders the due times, and slots of one owner are linked by index from its
 * invokeHead_, so cancelling walks only that owner's calls. Cancelling leaves the heap alone:
 * RunDue drops heap items whose generation no longer matches the slot.
 */
#include "platform/core/detail/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

namespace platform {

std::uint32_t Scheduler::Add(Behaviour& owner, std::string_view name, double due, double repeatRate,
                             std::function<void()> call) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.owner = Ref<Behaviour>(&owner);
    e.name.assign(name);
    e.call = std::move(call);
    e.repeatRate = repeatRate;
    e.alive = true;
    // Example: a call scheduled at generation 5 is killed (6) and the slot reused (7); the old
    // heap item still says 5 and is skipped.
    ++e.generation;
    heap_.push({due, order_++, slot, e.generation});
    e.prevOfOwner = kNone;
    e.nextOfOwner = owner.invokeHead_;
    if (owner.invokeHead_ != kNone) entries_[owner.invokeHead_].prevOfOwner = slot;
    owner.invokeHead_ = slot;
    ++live_;
    return slot;
}

void Scheduler::Kill(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.alive) return;
    e.alive = false;
    e.call = nullptr;
    e.owner.reset();
    ++e.generation;  // the heap entry becomes stale
    freeSlots_.push_back(slot);
    --live_;
}

// Must come before Kill, which clears the owner needed here to move the list head.
void Scheduler::DetachFromOwner(std::uint32_t slot) {
    Entry& e = entries_[slot];
    Behaviour* owner = e.owner.get();
    if (e.prevOfOwner != kNone)
        entries_[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    else if (owner && owner->invokeHead_ == slot)
        owner->invokeHead_ = e.nextOfOwner;
    if (e.nextOfOwner != kNone) entries_[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
    e.prevOfOwner = e.nextOfOwner = kNone;
}

void Scheduler::Cancel(Behaviour& owner, std::string_view name) {
    for (std::uint32_t slot = owner.invokeHead_; slot != kNone;) {
        // Read first, because detaching clears the link.
        const std::uint32_t next = entries_[slot].nextOfOwner;
        if (entries_[slot].name == name) {
            DetachFromOwner(slot);
            Kill(slot);
        }
        slot = next;
    }
}

void Scheduler::CancelAll(Behaviour& owner) {
    for (std::uint32_t slot = owner.invokeHead_; slot != kNone;) {
        const std::uint32_t next = entries_[slot].nextOfOwner;
        // The whole list goes, so neighbours need no relinking.
        entries_[slot].prevOfOwner = entries_[slot].nextOfOwner = kNone;
        Kill(slot);
        slot = next;
    }
    owner.invokeHead_ = kNone;
}

bool Scheduler::IsPending(const Behaviour& owner, std::string_view name) const {
    for (std::uint32_t slot = owner.invokeHead_; slot != kNone; slot = entries_[slot].nextOfOwner)
        if (entries_[slot].name == name) return true;
    return false;
}

void Scheduler::RunDue(double now) {
    while (!heap_.empty() && heap_.top().at <= now + 1e-9) {
        const Due due = heap_.top();
        heap_.pop();
        Entry& e = entries_[due.slot];
        if (!e.alive || e.generation != due.generation) continue;
        Behaviour* owner = e.owner.get();
        if (!owner || owner->IsDestroying()) {
            DetachFromOwner(due.slot);
            Kill(due.slot);
            continue;
        }
        auto call = e.call;  // the call may schedule more and grow entries_
        if (e.repeatRate > 0) {
            // The next time counts from the due time, not from now, so late frames catch up: due
            // 1.0, rate 0.5, now 2.2 runs for 1.0, 1.5 and 2.0, then waits for 2.5.
            heap_.push({due.at + e.repeatRate, order_++, due.slot, e.generation});
        } else {
            // Freed before the call runs, so the callback sees itself as no longer pending and may
            // schedule the same name again.
            DetachFromOwner(due.slot);
            Kill(due.slot);
        }
        call();
    }
}

void Scheduler::Clear() {
    entries_.clear();
    freeSlots_.clear();
    heap_ = {};
    live_ = 0;
}

}  // namespace platform
