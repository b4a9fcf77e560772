/*
 * Picks one folder from the override, the environment or the password database, then makes sure it
 * exists. The first candidate that yields a path wins, and an empty path from the helpers means
 * none did. Creation comes after the choice, so a folder that cannot be created ends in nullopt
 * and not in a try of the next candidate.
 */
#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

namespace platform {

namespace {
std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service, a stripped environment): ask the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user with no entry gives a 0 return and a null found, so both are checked. pw_dir points
    // into buffer; the returned path copies it.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path chooseDir(const std::filesystem::path& override) {
    // Used as given, without kAppFolder appended; "saves" under /opt/game becomes /opt/game/saves.
    if (!override.empty()) return std::filesystem::absolute(override);
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / DataDir::kAppFolder;
        spdlog::warn("data dir: ignoring XDG_DATA_HOME=\"{}\", which is not an absolute path", xdg);
    }
    const auto home = homeDir();
    if (home.empty()) return {};
    return home / ".local" / "share" / DataDir::kAppFolder;
}
}  // namespace

std::optional<std::filesystem::path> DataDir::Resolve(const std::filesystem::path& override) {
    std::filesystem::path dir;
    try {
        dir = chooseDir(override);
    } catch (const std::filesystem::filesystem_error& e) {
        spdlog::error("data dir: cannot resolve \"{}\": {}", override.string(), e.what());
        return std::nullopt;
    }
    if (dir.empty()) {
        spdlog::error("data dir: no home folder is known (HOME is unset); pass --data-dir");
        return std::nullopt;
    }
    std::error_code ec;
    // An existing folder makes this return false without an error, so ec is what counts.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        spdlog::error("data dir: cannot create {}: {}", dir.string(), ec ? ec.message() : "not a folder");
        return std::nullopt;
    }
    return dir;
}

}  // namespace platform
