#pragma once
// The preferences game code reads and writes: 32-bit ints, floats and strings under case-sensitive
// keys. An absent key, or one stored with another type, reads as the caller's default.
// Main thread only, like the rest of the engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace platform {

class PlayerPrefs {
  public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Replaces the current store (the old one is closed). Null goes back to a fresh in-memory store.
    static void Use(std::unique_ptr<PrefsStore> store);
    // The current store; an in-memory one is made on first use when none was set.
    static PrefsStore& Store();
};

}  // namespace platform
