/*
 * Serves reads and writes from one hash table that is gone with the object.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace platform {

const PrefValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
    // The changed-or-not result is dropped because there is nothing to write out.
    Assign(values_, key, std::move(value));
}

bool MemoryPrefsStore::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

void MemoryPrefsStore::DeleteAll() {
    values_.clear();
}

}  // namespace platform
