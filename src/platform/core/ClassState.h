#pragma once
// Class-level state (singleton slots, static event lists, bus tables) registers a reset here so a
// torn-down engine leaves nothing behind for the next one in the same process.
#include <functional>

namespace platform {

class ClassState {
  public:
    // Returns an id; the reset runs on every ResetAll until Unregister(id).
    static int OnReset(std::function<void()> reset);
    static void Unregister(int id);
    static void ResetAll();
};

}  // namespace platform
