// The control case: the accepted forms of the same code compile.
#include <string>

#include "platform/core/Delegate.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

// Gathers the spellings the library accepts: a capture wrapped in Unowned, a lambda without
// captures, q * v, a quaternion from named XYZW values and a routine taking its text by value.
struct Counter {
    int calls = 0;
    platform::Action Local() {
        return platform::Unowned([this] { ++calls; });
    }
};
platform::Action Free() {
    return platform::Action([] {});
}
platform::Vector3 Rotated(const platform::Vector3& v, const platform::Quaternion& q) {
    return q * v;
}
platform::Quaternion Turned() {
    return platform::Quaternion::FromXYZW(0, 0, 0, 1) * platform::Quaternion::Euler(0, 90, 0);
}
platform::Routine Greet(std::string name) {
    // The routine holds its own copy of name, so it is still alive after this wait.
    co_await platform::NextFrame{};
    (void)name.size();
}
