#pragma once
// The generated textures of the materials: tileable RGBA8 images, mostly light so the material colour
// tints them (water and grass carry their own hues too).
#include <cstdint>
#include <vector>

#include "platform/gfx/Material.h"

namespace platform {

struct TextureImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom
    Color At(int x, int y) const;
};

class TextureLibrary {
  public:
    // A square tile of the pattern (size a power of two); None is plain white.
    static TextureImage Generate(TextureKind kind, int size = 128);
};

}  // namespace platform
