/*
 * Opens an SDL window with a current OpenGL context, shows one plain frame, and from then on keeps
 * the drawable size in pixels that the UI works with. Open sets things up in a fixed order, and a
 * step that fails undoes the earlier ones before returning null. RefreshSize is the one writer of
 * the cached size and passes changes to the UI, while the pixel ratios divide that cached size by
 * the window's live size in points. Call RefreshSize after a resize, before using the ratios.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/ui/UI.h"

namespace platform {

namespace {

// The window icon: a round orange face with a cheeky grin, drawn at start.
SDL_Surface* MakeIcon() {
    // The caller owns the returned surface and frees it; null means SDL could not make one.
    constexpr int n = 64;
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which the
    // writes to p[0] to p[3] depend on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's centre, so the face is symmetric: column 0 gives -31.5 and
            // column 63 gives 31.5.
            const float fx = x + 0.5f - n / 2.0f, fy = y + 0.5f - n / 2.0f;
            const float r = std::sqrt(fx * fx + fy * fy);
            // Rows are stepped by pitch because SDL may pad them beyond n * 4 bytes.
            std::uint8_t* p = px + y * s->pitch + x * 4;
            // Softens the rim over one pixel: r = 30 or less is opaque, r = 30.5 gives 0.5 (alpha
            // 127), and r = 31 or more is transparent.
            const float cover = std::fmin(std::fmax(n / 2.0f - 1 - r, 0.0f), 1.0f);
            // Rows run downwards, so fy = -8 puts the eyes above the centre and fy > 4 keeps the
            // lower part of the ring as the grin.
            bool eye = (std::hypot(fx - 10, fy + 8) < 5) || (std::hypot(fx + 10, fy + 8) < 5);
            bool grin = r > 12 && r < 18 && fy > 4;
            p[0] = eye || grin ? 60 : 255;
            p[1] = eye || grin ? 30 : 160;
            p[2] = eye || grin ? 20 : 40;
            p[3] = static_cast<std::uint8_t>(cover * 255);
        }
    return s;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Window: SDL could not start video: ") + SDL_GetError());
        return nullptr;
    }
    // The GL attributes must be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Debug::LogError(std::string("Window: could not open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Debug::LogError(std::string("Window: no OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // An interval of -1 asks for adaptive vsync, where a late frame is swapped at once; drivers
    // without it refuse, and plain vsync is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    // Something on screen at once, in the game's sky colour, while the renderers and the scene load.
    glClearColor(0.53f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    auto w = std::unique_ptr<Window>(new Window());
    w->firstPresent_ = std::chrono::steady_clock::now();
    w->window_ = window;
    w->context_ = context;
    // The size starts at 0 x 0, so a first real size counts as a change.
    w->RefreshSize();
    UI::SetScreenSize({static_cast<float>(w->width_), static_cast<float>(w->height_)});
    Debug::Log(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

// The context goes before its window, and the video subsystem both depend on goes last.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    // The last good size is kept, so a minimised window does not hand the UI a zero size.
    if (w <= 0 || h <= 0) return false;  // minimised
    const bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    if (changed) UI::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    return changed;
}

// With 2560 drawable pixels across 1280 points this gives 2, so a mouse x of 100 points is pixel
// 200. A window without width gives 1 rather than a division by zero.
float Window::pixelRatioX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.0f;
}

float Window::pixelRatioY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h > 0 ? static_cast<float>(height_) / static_cast<float>(h) : 1.0f;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(window_));
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_),
                            fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Takes the new size at once, so the UI's layout need not wait for a resize event.
    RefreshSize();
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace platform
