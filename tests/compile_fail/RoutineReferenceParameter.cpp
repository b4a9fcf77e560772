// Must not compile: a routine's reference parameter dangles after its first wait.
#include <string>

#include "platform/core/Routine.h"

platform::Routine Greet(const std::string& name) {
    co_await platform::NextFrame{};
    (void)name.size();
}
