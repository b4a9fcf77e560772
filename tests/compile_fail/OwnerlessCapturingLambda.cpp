// Must not compile: a capturing lambda without an owner could run after what it captured is gone.
#include "platform/core/Delegate.h"

struct Counter {
    int calls = 0;
    platform::Action Make() {
        return platform::Action([this] { ++calls; });
    }
};
