#pragma once
// The game in a window: the window, its input, the scene and UI renderers, the ads overlay and the
// developer overlay, driven once a frame by the app's loop. Headless runs never create one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DevOverlay.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace platform {

class InputRouter;
class SceneRenderer;
class UiRenderer;

struct FrontEndOptions {
    WindowOptions window;
    std::vector<std::string> prefKeys;    // shown by the developer overlay
    std::filesystem::path screenshotDir;  // where F12 writes
};

class FrontEnd {
  public:
    // Null when no window or no usable OpenGL 3.3 (logged).
    static std::unique_ptr<FrontEnd> Open(const FrontEndOptions& options);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Handles the pending window events; false once the window asks to close.
    bool PumpEvents();
    // Draws the frame: scene, UI, ads, overlays. Presents unless told not to.
    void Render();
    void Present();
    PixelImage Capture() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    Window& window() { return *window_; }
    InputRouter& input() { return *input_; }
    FramePhases& phases() { return phases_; }
    int drawCalls() const;
    int sceneDrawCalls() const;
    int instances() const;
    int triangles() const;
    // Whether the last frame drew anything of the game (a camera's view or a UI element), not only
    // the empty clear of a scene with nothing to show.
    bool drewContent() const;

  private:
    FrontEnd() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<DevOverlay> overlay_;
    FrontEndOptions options_;
    FramePhases phases_;
    bool screenshotRequested_ = false;
};

}  // namespace platform
