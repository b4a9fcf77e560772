#pragma once
// The UI's fonts: DejaVu Sans regular and bold baked at start with stb_truetype into one single-channel
// atlas of signed distance glyphs, so one atlas draws every font size sharply.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

struct Glyph {
    float advance = 0;     // pixels at the base size
    Vector4 box{0};        // x0, y0, x1, y1 from the pen on the baseline, y up, base-size pixels
    Vector4 uv{0};         // u0, v0, u1, v1 (v up)
    bool visible = false;  // has a drawn shape
};

class FontAtlas {
  public:
    static constexpr float kBaseSize = 32;  // pixels the glyphs are baked at
    static constexpr int kSize = 1024;
    enum Face { Regular = 0, Bold = 1 };

    // Loads the fonts from the system's DejaVu folder (or fontDir when given). ok() is false, with a
    // log line, when no font could be read; text is then not drawn.
    explicit FontAtlas(const std::filesystem::path& fontDir = {});
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool ok() const { return ok_; }
    // Gives back the pixels once the GPU holds its copy (pixels() is empty after).
    void ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }
    const std::vector<std::uint8_t>& pixels() const {
        return pixels_;
    }  // kSize x kSize, rows from the bottom
    // The glyph of a code point, the replacement box for one the font lacks.
    const Glyph& Get(Face face, char32_t codepoint) const;
    float Kerning(Face face, char32_t a, char32_t b) const;  // base-size pixels
    float ascent(Face face) const { return faces_[face].ascent; }
    float descent(Face face) const { return faces_[face].descent; }  // negative
    float lineGap(Face face) const { return faces_[face].lineGap; }
    // The distance value of the glyph edge in the atlas and its spread, for the shader.
    static constexpr float kEdge = 0.5f;
    static constexpr float kSpread = 5;  // pixels of distance at the base size across 0..1

  private:
    struct FaceData;
    struct FaceMetrics {
        float ascent = 0, descent = 0, lineGap = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
        Glyph missing;
    };
    bool LoadFace(Face face, const std::filesystem::path& file, int& penX, int& penY, int& rowHeight,
                  int lastRow);

    bool ok_ = false;
    std::vector<std::uint8_t> pixels_;
    FaceMetrics faces_[2];
    FaceData* data_[2] = {nullptr, nullptr};
};

}  // namespace platform
