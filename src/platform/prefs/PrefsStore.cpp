/*
 * Holds the insert-or-replace step that stores can share.
 */
#include "platform/prefs/PrefsStore.h"

namespace platform {

PrefsStore::~PrefsStore() = default;

bool PrefsStore::Assign(Table& table, std::string_view key, PrefValue&& value) {
    if (auto it = table.find(key); it != table.end()) {
        // The type counts too: float 1 over int 1 is a change.
        if (it->second == value) return false;
        it->second = std::move(value);
        return true;
    }
    table.emplace(std::string(key), std::move(value));
    return true;
}

}  // namespace platform
