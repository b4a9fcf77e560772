#pragma once
// The folder the game keeps the player's files in (preferences, analytics, crash reports).
#include <filesystem>
#include <optional>

namespace platform {

class DataDir {
  public:
    static constexpr const char* kAppFolder = "wobblecrest";

    // The override when given (the app's --data-dir), else $XDG_DATA_HOME/wobblecrest, else
    // ~/.local/share/wobblecrest. The folder is created; nullopt (with a logged error) when that fails.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& override = {});
};

}  // namespace platform
