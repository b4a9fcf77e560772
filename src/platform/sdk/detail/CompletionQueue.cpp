/*
 * Keeps callbacks in a binary heap ordered by due time and then by posting number, so Post and
 * PopTop must use the same Later comparison for the front to be the next one to run.
 */
#include "platform/sdk/detail/CompletionQueue.h"

#include <algorithm>

namespace platform::sdk::detail {

CompletionQueue::CompletionQueue() {
    heap_.reserve(256);
}

void CompletionQueue::Post(double due, std::function<void()> fn) {
    heap_.push_back({due, nextSeq_++, std::move(fn)});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

std::function<void()> CompletionQueue::PopTop() {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    auto fn = std::move(heap_.back().fn);
    heap_.pop_back();
    return fn;
}

int CompletionQueue::DeliverDue(double now) {
    const std::uint64_t limit = nextSeq_;
    int delivered = 0;
    while (!heap_.empty() && heap_.front().due <= now && heap_.front().seq < limit) {
        // Taken off the heap before it runs, because the callback may Post and so move the heap's
        // storage.
        auto fn = PopTop();
        fn();
        ++delivered;
    }
    return delivered;
}

bool CompletionQueue::DeliverNext() {
    if (heap_.empty()) return false;
    auto fn = PopTop();
    fn();
    return true;
}

}  // namespace platform::sdk::detail
