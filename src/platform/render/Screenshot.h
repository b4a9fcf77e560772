#pragma once
// Reads back what was drawn this frame and writes it as a PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    // RGBA of a pixel, x from the left and y from the BOTTOM (the UI's convention).
    std::uint32_t At(int x, int yFromBottom) const;
};

class Screenshot {
  public:
    // The current back buffer (call after drawing, before presenting).
    static PixelImage Capture(int width, int height);
    // Logs and returns false when the file cannot be written.
    static bool WritePng(const PixelImage& image, const std::filesystem::path& file);
};

}  // namespace platform
