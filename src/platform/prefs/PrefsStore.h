#pragma once
// Where PlayerPrefs keeps its values. A store holds typed values under case-sensitive keys; the
// facade does the typing rules (absent or other type -> caller's default).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace platform {

using PrefValue = std::variant<std::int32_t, float, std::string>;

class PrefsStore {
  public:
    virtual ~PrefsStore();

    // Null when the key is absent. The pointer is valid until the next change to this store.
    virtual const PrefValue* Find(std::string_view key) const = 0;
    virtual void Set(std::string_view key, PrefValue value) = 0;
    // Returns whether the key was there.
    virtual bool Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes everything set so far durable (stores that persist each set may do more here, not less).
    virtual void Save() = 0;
    virtual std::size_t Count() const = 0;

  protected:
    // The in-memory table a store serves reads from. Transparent hashing lets a string_view key (a
    // literal, a built key) be looked up without allocating a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    template <class V>
    using KeyedBy = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
    using Table = KeyedBy<PrefValue>;
    // Inserts or replaces; returns false when the key already held exactly this value.
    static bool Assign(Table& table, std::string_view key, PrefValue&& value);
};

}  // namespace platform
