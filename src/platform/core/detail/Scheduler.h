#pragma once
// Scheduled calls by name. A min-heap on due time keeps a frame's cost to the calls that are due; a
// cancelled call stays in the heap as a dead entry and is dropped when it surfaces.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Behaviour;

class Scheduler {
  public:
    std::uint32_t Add(Behaviour& owner, std::string_view name, double due, double repeatRate,
                      std::function<void()> call);
    void Cancel(Behaviour& owner, std::string_view name);
    void CancelAll(Behaviour& owner);
    bool IsPending(const Behaviour& owner, std::string_view name) const;
    // Runs every call due at or before now, in due order (ties in scheduling order).
    void RunDue(double now);
    std::size_t PendingCount() const { return live_; }
    void Clear();

  private:
    struct Entry {
        Ref<Behaviour> owner;
        std::string name;
        std::function<void()> call;
        double repeatRate = -1;
        std::uint32_t generation = 0;
        bool alive = false;
        std::uint32_t prevOfOwner = kNone, nextOfOwner = kNone;  // the owner's list of pending calls
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Due {
        double at;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : order > o.order; }
    };
    void Kill(std::uint32_t slot);
    void DetachFromOwner(std::uint32_t slot);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> heap_;
    std::uint64_t order_ = 0;
    std::size_t live_ = 0;
};

}  // namespace platform
