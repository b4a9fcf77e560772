#pragma once
// Finds a file of the game's assets folder: relative to the working folder (the app enters the folder that
// holds assets/), else in the nearest folder above it that holds it (tests run in the build tree below
// the sources). Read-only look-ups; nothing is created.
#include <filesystem>

namespace platform {

class AssetLocator {
  public:
    // The found path, or an empty path when no folder from here up holds it.
    static std::filesystem::path Find(const std::filesystem::path& relative);
    // The found path, or relative itself, so that a reader names it in its "cannot be read" line.
    static std::filesystem::path FindOrSame(const std::filesystem::path& relative);
};

}  // namespace platform
