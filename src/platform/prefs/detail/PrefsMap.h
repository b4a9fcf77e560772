#pragma once
// The in-memory table both stores serve reads from. Transparent hashing lets a string_view key
// (a literal, a built key) be looked up without allocating a std::string.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/PrefsStore.h"

namespace platform::detail {

struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using PrefsMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// Inserts or replaces; returns false when the key already held exactly this value.
inline bool AssignPref(PrefsMap& map, std::string_view key, PrefValue&& value) {
    if (auto it = map.find(key); it != map.end()) {
        if (it->second == value) return false;
        it->second = std::move(value);
        return true;
    }
    map.emplace(std::string(key), std::move(value));
    return true;
}

}  // namespace platform::detail
