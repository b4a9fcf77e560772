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
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::optional<double> seconds;  // run this long (engine time) and exit
    std::uint64_t seed = 0x5eed;
    std::string argv0;                 // where the executable is: assets are found from there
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

  private:
    GameAppOptions options_;
};
