#pragma once
// The windowed part of a run: opens the front end (window, renderers, input, overlays, sound device),
// and around each engine tick pumps the window's events, then draws, presents and takes the
// screenshot a --screenshot run asked for.
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "platform/render/FrontEnd.h"

struct GameAppOptions;

class WindowLoop {
  public:
    // Null when no window can be opened (the run goes on headless).
    static std::unique_ptr<WindowLoop> Open(const GameAppOptions& options);
    // The window's events; false once the player closed the window.
    bool BeginFrame();
    // Draws the frame after the engine's tick at `gameSeconds` into the run; false when the run is done
    // (the requested screenshot was written).
    bool EndFrame(double gameSeconds);
    // Exit code of the run so far (a screenshot that could not be written fails the run).
    int exitCode() const { return exitCode_; }
    platform::FrontEnd& frontEnd() { return *frontEnd_; }

    // Seconds since this process started, from the kernel's record of it.
    static double SecondsSinceProcessStart();

  private:
    std::unique_ptr<platform::FrontEnd> frontEnd_;
    std::filesystem::path screenshot_;
    double screenshotAt_ = 0;
    bool firstFrameLogged_ = false;
    bool deviceOpened_ = false;
    int framesBeforeSound_ = 0;
    std::future<void> sounds_;  // the sound bank's clips, synthesised on a worker
    bool soundsReady_ = false;
    bool trimmed_ = false;
    int exitCode_ = 0;
    std::chrono::steady_clock::time_point tickStarted_{};
};
