/*
 * Runs the game's window: Open builds the parts, then each frame goes through PumpEvents, Render
 * and Present. Events reach the developer overlay first and the input router after it, and drawing
 * goes from the scene through UI and ads to the overlay. Each step stores its time in phases_,
 * which Render hands to the overlay before the Overlay and Present times are taken, so those two
 * show the previous frame.
 */
#include "platform/render/FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <future>

#include "platform/core/Debug.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/InputRouter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

float Ms(Clock::time_point from) {
    return std::chrono::duration<float, std::milli>(Clock::now() - from).count();
}

}  // namespace

// An early return still waits for both atlas threads, because the destructor of a future from
// std::async blocks until its task ends.
std::unique_ptr<FrontEnd> FrontEnd::Open(const FrontEndOptions& options) {
    // The atlases are drawn on other threads while the window and its GL context come up.
    auto sprites = std::async(std::launch::async, [] { return std::make_unique<SpriteAtlas>(); });
    auto fonts = std::async(std::launch::async, [] { return std::make_unique<FontAtlas>(); });
    auto window = Window::Open(options.window);
    if (!window) return nullptr;
    // epoxy reports major * 10 + minor, so 3.3 is 33. It asks the current context, hence the check
    // after the window is open.
    if (epoxy_gl_version() < 33) {
        Debug::LogError("Window: OpenGL 3.3 is needed, this one offers " +
                        std::to_string(epoxy_gl_version()));
        return nullptr;
    }
    auto fe = std::unique_ptr<FrontEnd>(new FrontEnd());
    fe->options_ = options;
    fe->window_ = std::move(window);
    fe->scene_ = std::make_unique<SceneRenderer>();
    // Both get() calls on the futures wait here for the baking to finish and rethrow anything it
    // threw.
    fe->ui_ = std::make_unique<UiRenderer>(fe->scene_.get(), sprites.get(), fonts.get());
    if (!fe->scene_->ok() || !fe->ui_->ok()) {
        Debug::LogError("Window: the renderer could not start on this OpenGL");
        return nullptr;
    }
    fe->input_ = std::make_unique<InputRouter>(*fe->window_);
    fe->overlay_ = std::make_unique<DevOverlay>(*fe->window_, options.prefKeys);
    return fe;
}

// Also runs when Open gives up halfway, with some pointers still null, which reset accepts.
FrontEnd::~FrontEnd() {
    // GL objects go before the context.
    overlay_.reset();
    ui_.reset();
    scene_.reset();
    input_.reset();
    window_.reset();
}

bool FrontEnd::PumpEvents() {
    const auto start = Clock::now();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // Releases pass even when the overlay took them; otherwise a key pressed in the game and
        // let go over the overlay would stay held.
        if (overlay_->Handle(e) && e.type != SDL_KEYUP && e.type != SDL_MOUSEBUTTONUP) continue;
        RouterActions a;
        input_->Handle(e, a);
        // No early exit: the rest of the queue is still handled before the caller learns of the
        // close.
        if (a.quit) open = false;
        if (a.toggleFullscreen) window_->ToggleFullscreen();
        if (a.screenshot) screenshotRequested_ = true;
        if (a.toggleOverlay) overlay_->Toggle();
    }
    input_->Tick(1.0f / 60.0f);
    phases_.ms[FramePhases::Events] = Ms(start);
    return open;
}

void FrontEnd::Render() {
    window_->RefreshSize();
    const int w = window_->width(), h = window_->height();
    auto t = Clock::now();
    // The timers measure CPU time spent issuing calls. GL may do the work later, so a busy GPU can
    // show up under Present instead.
    scene_->Render(w, h);
    phases_.ms[FramePhases::Scene] = Ms(t);
    t = Clock::now();
    ui_->Begin(w, h);
    ui_->DrawCanvases();
    AdOverlay::Draw(*ui_, w, h);
    ui_->End();
    phases_.ms[FramePhases::Ui] = Ms(t);
    // Taken after UI and ads but before the developer overlay, which therefore stays out of the
    // picture.
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        SaveScreenshot(options_.screenshotDir / (std::string("wobblecrest-") + stamp + ".png"));
    }
    t = Clock::now();
    overlay_->Draw(phases_, drawCalls(), instances());
    phases_.ms[FramePhases::Overlay] = Ms(t);
}

void FrontEnd::Present() {
    const auto t = Clock::now();
    window_->Present();
    // Called after the swap so that starting the controller subsystem does not delay the first
    // picture. Later calls return at once.
    input_->StartControllers();
    phases_.ms[FramePhases::Present] = Ms(t);
}

PixelImage FrontEnd::Capture() const {
    return Screenshot::Capture(window_->width(), window_->height());
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file) const {
    return Screenshot::WritePng(Capture(), file);
}

int FrontEnd::drawCalls() const {
    return scene_->stats().drawCalls + ui_->drawCalls();
}

int FrontEnd::sceneDrawCalls() const {
    return scene_->stats().drawCalls;
}

int FrontEnd::instances() const {
    return scene_->stats().instances;
}

bool FrontEnd::drewContent() const {
    // A rendered camera counts even if it saw no objects.
    return scene_->stats().cameras > 0 || ui_->drawCalls() > 0;
}

int FrontEnd::triangles() const {
    return scene_->stats().triangles;
}

}  // namespace platform
