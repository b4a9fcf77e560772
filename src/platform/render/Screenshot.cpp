/*
 * Copies the back buffer of the default framebuffer into memory and saves such a copy as a PNG.
 * Capture turns OpenGL's bottom-up rows into top-down ones, the order the PNG writer expects,
 * while At turns y back so callers can count from the bottom. Capture needs a current GL context
 * and reads pixels before they are presented.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/core/Debug.h"

namespace platform {

// Packs red into the highest byte and alpha into the lowest, so 255, 128, 0, 255 gives 0xFF8000FF.
// Coordinates outside the image give 0.
std::uint32_t PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return static_cast<std::uint32_t>(rgba[i]) << 24 | static_cast<std::uint32_t>(rgba[i + 1]) << 16 |
           static_cast<std::uint32_t>(rgba[i + 2]) << 8 | rgba[i + 3];
}

PixelImage Screenshot::Capture(int width, int height) {
    PixelImage img;
    img.width = width;
    img.height = height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    // The read framebuffer stays bound to 0 and the pack alignment stays 1 after the call.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * row,
                    raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    // The window has no use for alpha; a PNG viewer would show the blend leftovers.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

bool Screenshot::WritePng(const PixelImage& image, const std::filesystem::path& file) {
    // The directory error is dropped on purpose of the next step: if the folder is unusable,
    // opening the file fails and is logged there.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (image.width <= 0 || !stbi_write_png(file.string().c_str(), image.width, image.height, 4,
                                            image.rgba.data(), image.width * 4)) {
        Debug::LogError("Screenshot: could not write " + file.string());
        return false;
    }
    Debug::Log("Screenshot saved to " + file.string());
    return true;
}

}  // namespace platform
