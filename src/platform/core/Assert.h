#pragma once
// Misuse of the engine API stops the program with a sentence that says what the caller did wrong.
// Bad content (a level file, a save) is never misuse: log it and fall back instead.
//
//   WC_ASSERT(index >= 0, "Collision::GetContact: the index is negative");
//   if (!found) platform::Misuse("LoadSceneNow: scene '" + name + "' is not registered");
#include <string_view>

namespace platform {

// Writes "engine misuse: <sentence>" to stderr and aborts.
[[noreturn]] void Misuse(std::string_view sentence);

}  // namespace platform

#define WC_ASSERT(condition, sentence)                  \
    do {                                                \
        if (!(condition)) ::platform::Misuse(sentence); \
    } while (0)
