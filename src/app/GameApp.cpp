#include "app/GameApp.h"

#include <chrono>
#include <memory>
#include <thread>

#include "Scenes/SceneCatalog.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/Window.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (window dragged, debugger) is not replayed

void UsePreferences(const std::filesystem::path& requested) {
    if (auto dir = platform::DataDir::Resolve(requested)) {
        platform::PlayerPrefs::Use(
            std::make_unique<platform::SqlitePrefsStore>(platform::SqlitePrefsStore::PathIn(*dir)));
        return;
    }
    platform::Debug::LogError("No usable data folder: progress of this run will not be kept");
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
}

}  // namespace

int GameApp::Run() {
    platform::Engine engine(
        platform::EngineOptions{.seed = options_.seed, .captureLog = false, .echoLog = true});
    UsePreferences(options_.dataDir);
    Scenes::RegisterAll();

    std::unique_ptr<platform::Window> window;
    if (!options_.headless) {
        window = platform::Window::Open("Wobblecrest", 1280, 720);
        if (!window) platform::Debug::LogWarning("Running headless: no window could be opened");
    }
    if (platform::SceneManager::sceneCountInBuildSettings() > 0) platform::SceneManager::LoadScene(0);

    double elapsed = 0;
    auto last = std::chrono::steady_clock::now();
    while (!platform::Application::quitRequested()) {
        float dt = kHeadlessFrame;
        if (window) {
            if (window->PumpEvents().quit) break;
            // The app's main loop is the one place that reads the wall clock.
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
            last = now;
        }
        engine.Tick(dt);
        elapsed += dt;
        if (window) window->Present();
        if (options_.seconds && elapsed >= *options_.seconds) break;
        if (!window && !options_.seconds && !options_.autoplay)
            break;  // headless without a length: one frame
        if (window && dt < kHeadlessFrame)
            std::this_thread::sleep_for(std::chrono::duration<float>(kHeadlessFrame - dt));
    }
    platform::PlayerPrefs::Save();
    return 0;
}
