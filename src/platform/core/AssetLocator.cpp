/*
 * Walks up from the working folder one parent at a time; a filesystem error ends the search like a
 * miss.
 */
#include "platform/core/AssetLocator.h"

namespace platform {

std::filesystem::path AssetLocator::Find(const std::filesystem::path& relative) {
    std::error_code ec;
    for (auto dir = std::filesystem::current_path(ec); !ec && !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / relative, ec)) return dir / relative;
        // The root's parent is the root itself, so without this a miss would loop forever.
        if (dir == dir.root_path()) break;
    }
    return {};
}

std::filesystem::path AssetLocator::FindOrSame(const std::filesystem::path& relative) {
    std::filesystem::path found = Find(relative);
    return found.empty() ? relative : found;
}

}  // namespace platform
