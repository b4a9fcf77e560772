#pragma once
// The desktop window: an SDL2 window with an OpenGL context, its event pump feeding the engine's input
// and focus, and a frame present. Nothing but the app includes it.
#include <memory>
#include <string>

namespace platform {

struct WindowEvents {
    bool quit = false;
};

class Window {
  public:
    // Null when no window can be opened (no display, no GL); the reason is logged.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowEvents PumpEvents();
    void Present();
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0, height_ = 0;
};

}  // namespace platform
