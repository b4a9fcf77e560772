#pragma once
// A private folder under the system temp dir (TMPDIR picks another disk) for what a test writes, removed
// with everything in it when the test ends, and whole-file reads and writes for what tests put there.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ScratchFolder {
  public:
    // prefix names the folder, so one left behind by a crashed run says which tests made it.
    explicit ScratchFolder(std::string_view prefix = "wc-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // Writes text to a file in the folder and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view text) const;

    // The whole file ("" when it cannot be read); the file's bytes replaced by these.
    static std::string ReadFile(const std::filesystem::path& file);
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes);

  private:
    std::filesystem::path path_;
};

}  // namespace platform
