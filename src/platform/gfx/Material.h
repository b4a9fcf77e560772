#pragma once
// How a surface looks: colour, glow and a generated texture tiled over it. A plain value: each
// renderer holds its own copy.
#include "platform/math/Math.h"
#include "platform/ui/Color.h"

namespace platform {

enum class TextureKind { None, Stripes, Tiles, Checker, Water, Wood, Dots, Grass, Sand };

struct Material {
    Color color = Color::white;
    Color emissive = Color::black;
    TextureKind texture = TextureKind::None;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};  // scrolled by game code (water)
    float smoothness = 0.3f;
    bool transparent() const { return color.a < 0.999f; }
};

}  // namespace platform
