// wobblecrest --check-levels: every level file loads and is winnable.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "Scenes/Levels/LevelCheck.h"
#include "Scenes/Levels/LevelLoader.h"
#include "app/GameApp.h"

// Turns the checker's list of problems into console output and an exit code: one line per problem
// on stdout, then a summary, with 0 returned only when the list is empty.
int GameApp::CheckLevels() {
    std::error_code ec;
    // Settled before CheckAll runs: the source tree's levels step in only when the current root is
    // no directory and that folder exists.
    if (!std::filesystem::is_directory(Scenes::LevelLoader::Root(), ec) &&
        std::filesystem::is_directory(std::filesystem::path(WC_SOURCE_DIR) / "assets" / "levels", ec))
        Scenes::LevelLoader::SetRoot(std::filesystem::path(WC_SOURCE_DIR) / "assets" / "levels");
    int checked = 0;
    const auto problems = Scenes::LevelCheck::CheckAll(&checked);
    for (const auto& problem : problems) std::fprintf(stdout, "%s\n", problem.c_str());
    std::fputs(fmt::format(
                   "{} level files checked under {}: {}\n", checked, Scenes::LevelLoader::Root().string(),
                   problems.empty() ? "every level is winnable" : fmt::format("{} problems", problems.size()))
                   .c_str(),
               stdout);
    return problems.empty() ? 0 : 1;
}
