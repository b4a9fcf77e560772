/*
 * Runs the game frame by frame, or reads the stored analytics to print them or turn them into a
 * page. Each public method here starts with a local Engine and then settles the data folder. Run
 * goes on to register the scenes, open a window if one is wanted and load scene 0; its loop then
 * lets the computer player act, ticks the engine, switches to a requested scene and ends the
 * window's frame. Headless frames advance by a fixed step, windowed ones by measured time.
 */
#include "app/GameApp.h"
#include "app/WindowLoop.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "Scenes/SceneCatalog.h"
#include "Scenes/StartScene.h"
#include "app/AnalyticsHtmlReport.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/firebase/AnalyticsLog.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr double kAutoplaySeconds = 120.0;    // a headless autoplay run without --seconds or --levels
constexpr double kLevelBoundSeconds = 900.0;  // with --levels: the run still ends should a level hang
constexpr float kLongestFrame = 0.1f;         // a stall (window dragged, debugger) is not replayed

// Asset paths are relative to the folder that holds assets/: found from the executable up, else the
// source tree it was built from, else the working folder as it is.
void EnterAssetRoot(const char* argv0) {
    std::error_code ec;
    auto holdsAssets = [&](const std::filesystem::path& dir) {
        // The settings file is the marker, so an unrelated folder called assets does not end the
        // search.
        return std::filesystem::exists(dir / "assets" / "sdk" / "sandbox.json", ec);
    };
    // On an error this path is empty, which skips the loop and leads on to the source tree.
    auto dir = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path();
    for (; !dir.empty(); dir = dir.parent_path()) {
        if (holdsAssets(dir)) {
            std::filesystem::current_path(dir, ec);
            return;
        }
        // The root is its own parent, so dir never becomes empty on an absolute path; without this
        // break the loop would not end.
        if (dir == dir.root_path()) break;
    }
    if (holdsAssets(WC_SOURCE_DIR)) {
        std::filesystem::current_path(WC_SOURCE_DIR, ec);
        return;
    }
    if (!std::filesystem::exists("assets", ec))
        platform::Debug::LogWarning("No assets folder found; services start with their built-in defaults");
}

void UseDataFolder(const std::filesystem::path& requested) {
    if (auto dir = platform::DataDir::Resolve(requested)) {
        // The preferences and the sandbox get the same resolved folder, so a run's data stays
        // together.
        platform::PlayerPrefs::Use(
            std::make_unique<platform::SqlitePrefsStore>(platform::SqlitePrefsStore::PathIn(*dir)));
        platform::sdk::Sandbox::Current().SetDataDir(*dir);
        return;
    }
    platform::Debug::LogError("No usable data folder: progress of this run will not be kept");
    // The game still gets a working store, but its contents end with the process.
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
}

// The data folder whose analytics log a report reads; false (and logged) when there is none.
bool UseAnalyticsFolder(const std::filesystem::path& requested) {
    auto dir = platform::DataDir::Resolve(requested);
    if (!dir) {
        platform::Debug::LogError("No usable data folder to read analytics from");
        return false;
    }
    // Both report methods ask for the log's current file only after this call.
    platform::sdk::Sandbox::Current().SetDataDir(*dir);
    return true;
}

}  // namespace

int GameApp::PrintAnalytics(AnalyticsReport report, std::size_t limit) {
    platform::Engine engine(platform::EngineOptions{.captureLog = false, .echoLog = true});
    if (!UseAnalyticsFolder(options_.dataDir)) return 1;
    namespace fb = platform::sdk::firebase;
    const auto file = fb::AnalyticsLog::CurrentFile();
    // The limit applies to the listing alone; the summary ignores it.
    std::fputs((report == AnalyticsReport::Listing ? fb::AnalyticsLog::Listing(file, limit)
                                                   : fb::AnalyticsLog::Summary(file))
                   .c_str(),
               stdout);
    return 0;
}

// EnterAssetRoot is not called here, so a relative out path still counts from the folder the
// command was started in.
int GameApp::WriteAnalyticsReport(const std::filesystem::path& out) {
    platform::Engine engine(platform::EngineOptions{.captureLog = false, .echoLog = true});
    if (!UseAnalyticsFolder(options_.dataDir)) return 1;
    std::string error;
    if (!AnalyticsHtmlReport::Write(platform::sdk::firebase::AnalyticsLog::CurrentFile(), out, error)) {
        platform::Debug::LogError("Analytics report: " + error);
        return 1;
    }
    std::fputs(fmt::format("Analytics report written to {}\n", out.string()).c_str(), stdout);
    return 0;
}

int GameApp::Run() {
    platform::Engine engine(
        platform::EngineOptions{.seed = options_.seed, .captureLog = false, .echoLog = true});
    // Must come before EnterAssetRoot changes the working folder, or a relative path would end up
    // under the asset root. An empty path is passed on as it is, since it stands for the user's
    // folder.
    if (!options_.dataDir.empty()) options_.dataDir = std::filesystem::absolute(options_.dataDir);
    EnterAssetRoot(options_.argv0.c_str());
    UseDataFolder(options_.dataDir);
    platform::sdk::Sandbox::Current().LoadSettings();
    Scenes::RegisterAll();

    std::unique_ptr<WindowLoop> window;
    if (!options_.headless) {
        window = WindowLoop::Open(options_);
        if (!window) platform::Debug::LogWarning("Running headless: no window could be opened");
    }
    if (!window && !options_.screenshot.empty()) {
        platform::Debug::LogError("A screenshot needs a window: no display or no OpenGL here");
        return 1;
    }
    // The requested scene is loaded only later, inside the loop, so a wrong name is caught here
    // before any frame runs. Exit code 2 tells it apart from the other failures, which give 1.
    if (!options_.startScene.empty() && !platform::SceneManager::HasScene(options_.startScene)) {
        platform::Debug::LogError(fmt::format("--scene: no scene is called \"{}\"", options_.startScene));
        return 2;
    }
    if (platform::SceneManager::sceneCountInBuildSettings() > 0) platform::SceneManager::LoadScene(0);

    // The computer player drives the controls before every frame; headless it plays its levels and stops.
    std::unique_ptr<AutoPlaySession> autoplay;
    if (options_.autoplay) {
        AutoPlaySessionOptions play;
        play.scene = options_.startScene;
        // Through the menu the run's length bounds the levels, unless a number was asked for.
        play.levels = options_.autoplayLevels > 0 ? options_.autoplayLevels : play.scene.empty() ? 0 : 1;
        play.player.seed = options_.seed;
        play.menu.seed = options_.seed;
        // Run itself loads scene 0 above and the requested scene in the loop, so the session's own
        // switches for this stay off.
        play.boot = false;
        play.loadFirstLevel = false;
        autoplay = std::make_unique<AutoPlaySession>(play);
        autoplay->player().onLevelEnded = [](const LevelReport& r) { platform::Debug::Log(r.Line()); };
        autoplay->menu().onAction = [](const std::string& action) {
            platform::Debug::Log("autoplay menu: " + action);
        };
    }

    std::optional<double> runFor = options_.seconds;
    // Gives an end to a headless autoplay that has none: 3 levels allow 3 * 900 = 2700 s, and no
    // level count allows 120 s, about 7200 frames.
    if (!window && !runFor && options_.autoplay)
        runFor =
            options_.autoplayLevels > 0 ? options_.autoplayLevels * kLevelBoundSeconds : kAutoplaySeconds;
    double elapsed = 0;
    bool startSceneLoaded = false;
    auto last = std::chrono::steady_clock::now();
    while (!platform::Application::quitRequested()) {
        float dt = kHeadlessFrame;
        if (window) {
            if (!window->BeginFrame()) break;
            // The app's main loop is the one place that reads the wall clock.
            const auto now = std::chrono::steady_clock::now();
            // After a 2 s stall the game advances by 0.1 s; last still moves to now, so the
            // remaining 1.9 s are dropped.
            dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
            last = now;
        }
        // BeforeFrame stands before the window test so that it also runs in windowed play, where
        // its false result is ignored and the window stays open.
        if (autoplay && !autoplay->BeforeFrame() && !window) break;
        engine.Tick(dt);
        elapsed += dt;
        // The boot scene's services are up once its own flow has moved on (to the splash): go on to the
        // requested scene instead.
        if (!options_.startScene.empty() && !startSceneLoaded &&
            platform::SceneManager::GetActiveScene().buildIndex() != 0) {
            Scenes::LoadStartScene(options_.startScene);
            // Without this flag the requested scene would be loaded again on every later frame.
            startSceneLoaded = true;
        }
        // elapsed already includes this frame's step, so the window is told the time of the state
        // just ticked.
        if (window && !window->EndFrame(elapsed)) break;
        if (runFor && elapsed >= *runFor) break;
        if (!window && !runFor) break;  // headless without a length: one frame
        if (window && dt < kHeadlessFrame)
            std::this_thread::sleep_for(std::chrono::duration<float>(kHeadlessFrame - dt));
    }
    if (autoplay) {
        int won = 0;
        // Each report that is not a win counts as lost: 5 reports with 3 wins print 2 lost.
        for (const LevelReport& r : autoplay->reports()) won += r.won() ? 1 : 0;
        platform::Debug::Log(fmt::format("autoplay: {} levels played, {} won, {} lost",
                                         autoplay->reports().size(), won,
                                         autoplay->reports().size() - static_cast<std::size_t>(won)));
        if (options_.startScene.empty())
            platform::Debug::Log(fmt::format("autoplay: {} menu visits, {} menu actions, {} stalls",
                                             autoplay->menu().visits(), autoplay->menu().actions().size(),
                                             autoplay->stalls()));
    }
    // Every way out of the loop leads here, while the early returns above leave before any frame
    // has run.
    platform::PlayerPrefs::Save();
    platform::Debug::Log(fmt::format("Wobblecrest ran {:.1f} s of game time in {} frames; last scene \"{}\"",
                                     elapsed, platform::Time::frameCount(),
                                     platform::SceneManager::GetActiveScene().name()));
    // A headless run that gets this far returns 0, even when autoplay lost levels.
    return window ? window->exitCode() : 0;
}
