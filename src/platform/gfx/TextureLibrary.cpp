/*
 * Paints square RGBA textures from formulas. Generate samples Pixel at the centre of each pixel,
 * and Byte converts the colour channels to 8 bits. Hash and Noise depend only on their arguments,
 * so the same kind and size give the same image. Patterns repeat a whole number of times across
 * the image, and new ones must too, or tiling shows seams.
 */
#include "platform/gfx/TextureLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTau = 2 * Mathf::PI;

// Deterministic value noise, tileable over the period.
float Hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on; the low 16 bits become a
    // value from 0 to 1 inclusive.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        // Wraps lattice points into 0..period-1, negatives included: with period 4, point 4 reads
        // point 0, which joins the edges. period must be positive.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period);
    };
    // Smoothstep weights have zero slope at lattice points, hiding the grid's creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

Color Pixel(TextureKind kind, float u, float v) {
    auto grey = [](float g) { return Color{g, g, g, 1}; };
    switch (kind) {
        case TextureKind::None:
            return Color::white;
        case TextureKind::Stripes:
            return grey(std::fmod(u * 4, 1.0f) < 0.5f ? 1.0f : 0.72f);
        case TextureKind::Tiles: {
            const float fu = std::fmod(u * 4, 1.0f), fv = std::fmod(v * 4, 1.0f);
            const bool grout = fu < 0.025f || fu > 0.975f || fv < 0.025f || fv > 0.975f;
            // Hashing the whole tile number gives each tile a single shade between 0.89 and 0.95.
            return grout ? grey(0.6f)
                         : grey(0.95f - 0.06f * Hash(static_cast<int>(u * 4), static_cast<int>(v * 4)));
        }
        case TextureKind::Checker:
            return grey(((static_cast<int>(u * 4) + static_cast<int>(v * 4)) & 1) ? 1.0f : 0.7f);
        case TextureKind::Water: {
            const float w = std::sin((u + 0.3f * std::sin(v * kTau)) * kTau * 3) *
                            std::sin((v + 0.3f * std::sin(u * kTau)) * kTau * 2);
            // The high power keeps only the crests bright: 0.5 drops to about 0.016 while 1 stays
            // 1.
            const float caustic = std::pow(std::fabs(w), 6.0f);
            return {0.55f + 0.45f * caustic, 0.8f + 0.2f * caustic, 1.0f, 1};
        }
        case TextureKind::Wood: {
            // Noise varies eight times faster along v than along u; the weights add up to 1, so n
            // stays within 0..1.
            const float n = Noise(u * 4, v * 32, 4) * 0.6f + Noise(u * 8, v * 64, 8) * 0.4f;
            const float ring = 0.5f + 0.5f * std::sin((u * 10 + n * 3) * kTau);
            const float g = 0.75f + 0.25f * ring;
            return {g, g * 0.92f, g * 0.85f, 1};
        }
        case TextureKind::Dots: {
            const float fu = std::fmod(u * 4, 1.0f) - 0.5f, fv = std::fmod(v * 4, 1.0f) - 0.5f;
            // Compares squared distance, so the dot's radius is about 0.245 of a cell.
            return grey(fu * fu + fv * fv < 0.06f ? 0.68f : 1.0f);
        }
        case TextureKind::Grass: {
            const float n = Noise(u * 16, v * 16, 16) * 0.5f + Noise(u * 32, v * 32, 32) * 0.5f;
            const float blade = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128));
            const float g = 0.75f + 0.2f * n + 0.08f * blade;
            return {g * 0.85f, g, g * 0.75f, 1};
        }
        case TextureKind::Sand: {
            const float n = Noise(u * 8, v * 8, 8);
            const float grain = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128));
            const float ripple = 0.5f + 0.5f * std::sin((v * 6 + n) * kTau);
            const float g = 0.85f + 0.08f * ripple + 0.07f * grain;
            return {g, g * 0.96f, g * 0.88f, 1};
        }
    }
    return Color::white;
}

std::uint8_t Byte(float v) {
    // Clamping comes first because some patterns exceed 1, such as grass green at up to 1.03;
    // adding 0.5 rounds to nearest.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Color TextureImage::At(int x, int y) const {
    // Rows are stored one after another, four bytes a pixel: in an image 8 wide, (2, 1) starts at
    // byte 40. x and y must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

TextureImage TextureLibrary::Generate(TextureKind kind, int size) {
    size = std::max(size, 4);
    TextureImage img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half-pixel offset keeps u and v strictly between 0 and 1; at size 4, u runs from
            // 0.125 to 0.875.
            const Color c = Pixel(kind, (x + 0.5f) / size, (y + 0.5f) / size);
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            img.rgba[i] = Byte(c.r);
            img.rgba[i + 1] = Byte(c.g);
            img.rgba[i + 2] = Byte(c.b);
            img.rgba[i + 3] = 255;
        }
    return img;
}

}  // namespace platform
