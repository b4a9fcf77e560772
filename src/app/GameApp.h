#pragma once
// Runs the game: sets up the engine and its stores, loads the first scene and drives frames, in a window
// (real time) or headless (engine time, as fast as the machine goes).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct GameAppOptions {
    bool headless = false;
    bool autoplay = false;
    int autoplayLevels = 0;         // headless autoplay: levels to play before exiting (0: 1 with a start
                                    // scene, else as many as the run's length allows)
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::optional<double> seconds;  // run this long (engine time) and exit
    std::uint64_t seed = 0x5eed;
    std::string argv0;                 // where the executable is: assets are found from there
    std::string startScene;            // empty: the boot scene leads on; else this scene once the boot scene is up
    std::filesystem::path screenshot;  // windowed: write a PNG of the frame at screenshotAt and exit
    double screenshotAt = 1.0;         // seconds of game time
};

enum class AnalyticsReport { Listing, Summary };

class GameApp {
  public:
    explicit GameApp(GameAppOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();
    // Prints the analytics events stored in the data folder (the last `limit` ones, all when 0) and returns.
    int PrintAnalytics(AnalyticsReport report, std::size_t limit);
    // Writes the stored analytics of the data folder as a self-contained HTML page to out.
    int WriteAnalyticsReport(const std::filesystem::path& out);
    // Proves every level file winnable; prints each problem and returns 1 if there is any.
    int CheckLevels();

  private:
    GameAppOptions options_;
};
