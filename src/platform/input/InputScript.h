#pragma once
// Timed input for tests and autoplay: hold an axis at a value for a span of time, press a key at a
// moment. Times are seconds of the engine's unscaled clock counted from the frame after the script is
// handed to Input::RunScript, so a script plays the same on a hand-advanced clock and in a real run.
//
// Text form, one command a line, '#' starts a comment:
//   hold "Horizontal" 0.5 from 1 to 3     axis at 0.5 from 1 s up to (not including) 3 s
//   press Space at 2                      key down at 2 s, up the next frame
//   press Space at 2 for 0.5              key down at 2 s, up at 2.5 s
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace platform {

class InputScript {
  public:
    struct AxisHold {
        std::string axis;
        float value = 0;
        float from = 0;
        float to = 0;
    };
    struct KeyPress {
        KeyCode key = KeyCode::None;
        float at = 0;
        float hold = 0;  // 0: released the frame after the press
    };

    // Times must be finite, from >= 0 and to > from; hold >= 0; key not None.
    InputScript& HoldAxis(std::string axis, float value, float from, float to);
    InputScript& PressKey(KeyCode key, float at, float holdSeconds = 0);

    // A bad line is logged with origin and line number, then skipped.
    static InputScript Parse(std::string_view text, std::string_view origin = "input script");

    const std::vector<AxisHold>& axisHolds() const { return holds_; }
    const std::vector<KeyPress>& keyPresses() const { return presses_; }
    bool empty() const { return holds_.empty() && presses_.empty(); }
    // When the last command is over.
    float duration() const;

  private:
    std::vector<AxisHold> holds_;
    std::vector<KeyPress> presses_;
};

}  // namespace platform
