// Must not compile: a member handler on something that is not an engine object cannot tell when it dies.
#include "platform/core/Delegate.h"

struct Counter {
    int calls = 0;
    void Count() { ++calls; }
};

platform::Action Make(Counter& counter) {
    return platform::Action(&counter, &Counter::Count);
}
