/*
 * Keeps a process-wide, mutex-guarded list of reset callbacks, each under its own id, and runs
 * them in registration order.
 */
#include "platform/core/ClassState.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
struct Entry {
    int id;
    std::function<void()> reset;
};
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    int nextId = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

int ClassState::OnReset(std::function<void()> reset) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.push_back({r.nextId, std::move(reset)});
    return r.nextId++;
}

void ClassState::Unregister(int id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [id](const Entry& e) { return e.id == id; });
}

void ClassState::ResetAll() {
    std::vector<Entry> copy;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        copy = r.entries;
    }
    // The resets run from the copy with the mutex released, so one may call OnReset or Unregister
    // without deadlocking; an entry removed meanwhile still runs in this pass.
    for (auto& e : copy) e.reset();
}

}  // namespace platform
