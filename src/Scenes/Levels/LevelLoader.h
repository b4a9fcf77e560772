#pragma once
// Reads level files (assets/levels/<mode>/*.json, schema in assets/levels/README.md). A file that is
// missing, is not JSON, or has a field missing, of the wrong kind or out of range gives ONE error line
// naming the file and the field (as a JSON pointer) and no level: the caller skips it, so a level is never
// half built.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Scenes/Levels/LevelData.h"

namespace Scenes {

class LevelLoader {
  public:
    static std::optional<LevelData> LoadFile(const std::filesystem::path& file);
    static std::optional<LevelData> LoadText(std::string_view text, const std::string& source);
    // Every *.json of the mode's folder, in file-name order; bad files are skipped (each logged once).
    static std::vector<LevelData> LoadMode(std::string_view mode);
    static std::vector<LevelData> LoadDirectory(const std::filesystem::path& dir);

    // The folder holding the modes' folders: set by the app or a test, else "assets/levels" found from the
    // working folder upwards.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
};

}  // namespace Scenes
