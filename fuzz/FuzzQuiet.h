#pragma once
// Fuzzed inputs log a line for nearly every run: keep them off the terminal and out of memory.
#include "platform/core/Debug.h"

namespace wc_fuzz {

inline void QuietLog() {
    static const bool once = [] {
        platform::Debug::SetEcho(false);
        platform::Debug::SetCapture(false);
        return true;
    }();
    (void)once;
}

}  // namespace wc_fuzz
