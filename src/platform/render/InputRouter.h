#pragma once
// Turns the window's SDL events into the engine's input: keys to Input (WASD/arrows drive the
// "Horizontal"/"Vertical" axes, Space jumps, Escape is back/pause), mouse presses and touch fingers to
// the UI pointer (a press on no UI element drags the look: "Mouse X"/"Mouse Y"), game controllers with
// hot-plug (left stick moves, right stick looks, south button jumps, east is back), text typed into a
// focused input field, and window focus to the application. A shown full-screen ad takes every tap.
#include <cstdint>
#include <map>

#include "platform/math/Math.h"

union SDL_Event;

namespace platform {

class Window;

struct RouterActions {
    bool quit = false;
    bool toggleFullscreen = false;
    bool screenshot = false;
    bool toggleOverlay = false;
};

class InputRouter {
  public:
    explicit InputRouter(Window& window) : window_(window) {}
    ~InputRouter();
    // Handles one event; window-level requests (quit, fullscreen, screenshot, overlay) come back.
    void Handle(const SDL_Event& event, RouterActions& actions);
    // Once a frame: the controller sticks' current positions into the axes.
    void Tick(float deltaTime);
    // Starts the controller subsystem (after the first frame: scanning the devices takes a while);
    // pads already plugged in then arrive as connection events.
    void StartControllers();
    int controllers() const { return static_cast<int>(pads_.size()); }

    // Look speed: "Mouse X" per pixel dragged and per second of full right stick.
    static constexpr float kDragLook = 0.1f;
    static constexpr float kStickLook = 12.0f;
    static constexpr float kDeadZone = 0.18f;

  private:
    Vector2 ToScreen(float windowX, float windowY) const;
    void PointerDown(int id, Vector2 p);
    void PointerMove(int id, Vector2 p, Vector2 delta);
    void PointerUp(int id, Vector2 p);

    Window& window_;
    struct Pointer {
        bool onUi = false;  // the press landed on a UI element: moves go to it, not to the look
        Vector2 last{0};
    };
    std::map<int, Pointer> pointers_;
    std::map<std::int32_t, void*> pads_;  // joystick instance id -> SDL_GameController
    bool stickMoved_ = false;
    bool controllersStarted_ = false;
};

}  // namespace platform
