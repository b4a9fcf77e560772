/*
 * Makes a uniquely named temp folder on construction and deletes the whole tree on destruction,
 * with binary file helpers that keep bytes as they are.
 */
#include "platform/testing/ScratchFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the buffer must be writable and afterwards holds the
    // real folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("ScratchFolder: mkdtemp failed for " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::Write(std::string_view name, std::string_view text) const {
    const auto file = path_ / name;
    WriteFile(file, text);
    return file;
}

std::string ScratchFolder::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A stream that failed to open compares equal to the end iterator at once, which gives the
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ScratchFolder::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace platform
