#pragma once
// Pending SDK completions keyed on the engine's unscaled clock, delivered in (due time, posting order).
// Posting does not allocate while the reserved capacity lasts and the callable is small (a pointer and a
// counter), which keeps the show paths allocation-free.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::sdk::detail {

class CompletionQueue {
  public:
    CompletionQueue();
    void Post(double due, std::function<void()> fn);
    // Runs what is due at `now` and was posted before this call; later posts wait for the next call.
    int DeliverDue(double now);
    // Runs the earliest entry whatever its due time.
    bool DeliverNext();
    std::size_t Size() const { return heap_.size(); }
    void Clear() { heap_.clear(); }

  private:
    struct Entry {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    std::function<void()> PopTop();
    std::vector<Entry> heap_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace platform::sdk::detail
