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
    ++e.generation;
    heap_.push({due, order_++, slot, e.generation});
    owner.invokes_.push_back(slot);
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

void Scheduler::DetachFromOwner(std::uint32_t slot) {
    if (Behaviour* owner = entries_[slot].owner.get()) std::erase(owner->invokes_, slot);
}

void Scheduler::Cancel(Behaviour& owner, std::string_view name) {
    auto ids = owner.invokes_;
    for (auto slot : ids)
        if (entries_[slot].alive && entries_[slot].name == name) {
            DetachFromOwner(slot);
            Kill(slot);
        }
}

void Scheduler::CancelAll(Behaviour& owner) {
    auto ids = std::move(owner.invokes_);
    owner.invokes_.clear();
    for (auto slot : ids) Kill(slot);
}

bool Scheduler::IsPending(const Behaviour& owner, std::string_view name) const {
    for (auto slot : owner.invokes_)
        if (entries_[slot].alive && entries_[slot].name == name) return true;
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
            Kill(due.slot);
            continue;
        }
        auto call = e.call;  // the call may schedule more and grow entries_
        if (e.repeatRate > 0) {
            heap_.push({due.at + e.repeatRate, order_++, due.slot, e.generation});
        } else {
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
