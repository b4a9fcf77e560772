#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, high-DPI aware (the drawable
// size in pixels is what the UI and the renderer use), resizable, with fullscreen switching, a title
// and icon, and vsync. Nothing but the front end includes it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
    std::string title = "Wobblecrest";
    int width = 1280, height = 720;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks under a virtual display may keep it unmapped
};

class Window {
  public:
    // Null when no window can be opened (no display, no GL 3.3); the reason is logged.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Present();
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Drawable pixels (differs from the window's size in points on high-DPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per window point (mouse coordinates come in points).
    float pixelRatioX() const;
    float pixelRatioY() const;
    // Re-reads the drawable size after a resize; returns whether it changed.
    bool RefreshSize();
    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    std::uint32_t id() const;
    // When the window first showed a frame (the plain sky-coloured one at opening).
    std::chrono::steady_clock::time_point firstPresent() const { return firstPresent_; }

  private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    std::chrono::steady_clock::time_point firstPresent_{};
};

}  // namespace platform
