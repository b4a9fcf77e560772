#pragma once
// Class-level input, read by game code and fed by the window layer, the on-screen controls and input
// scripts. Reads: axes "Horizontal", "Vertical" (movement, smoothed when they come from the keyboard),
// "Mouse X", "Mouse Y" (look), keys and mouse buttons, where GetKeyDown/GetKeyUp are true for the one
// frame after the press or release arrived. See InputService for the timing and source rules.
//
// Feeds, in the engine's conventions: mouse motion and position in pixels with y pointing up (the
// window layer flips a y-down window), position measured from the bottom-left corner; mouse buttons
// 0 left, 1 right, 2 middle.
#include <string_view>

#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace platform {

class Input {
  public:
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool anyKey();
    static bool anyKeyDown();

    // Window layer.
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseMove(float dx, float dy);
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(float x, float y);

    // On-screen controls: a joystick or drag area sets its axes and leaves them until it sets them
    // again (0 on release); a button holds a key. Both are a source of their own beside the keyboard.
    static void SetVirtualAxis(std::string_view axis, float value);
    static float GetVirtualAxis(std::string_view axis);
    static void ClearVirtualAxes();
    static void SetVirtualKey(KeyCode key, bool held);

    // Tests and autoplay.
    static void RunScript(InputScript script);
    static void StopScripts();
    static bool scriptRunning();

    // Lets go of every key, button and axis (for focus loss: releases that happen while the window is
    // away never arrive). Scripted keys stay with their script.
    static void ResetInputAxes();
};

}  // namespace platform
