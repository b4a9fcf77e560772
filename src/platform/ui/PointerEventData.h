#pragma once
// What a pointer handler hears about one pointer (a finger or the mouse): which pointer, where it is now,
// where it went down and how far it moved since the last event. Screen pixels, origin bottom-left.
#include "platform/math/Math.h"

namespace platform {

struct PointerEventData {
    // The mouse's pointer id; fingers use 0, 1, 2...
    static constexpr int kMouse = -1;

    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 delta{0, 0};
};

}  // namespace platform
