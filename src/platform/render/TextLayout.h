#pragma once
// Lays a label's rich text out in its rect: lines broken at spaces when wrapping (a word longer than the
// line is broken where it must), each line aligned, the block aligned vertically, and with best fit the
// largest size between the label's bounds at which the text fits. Coordinates are the rect's, in
// canvas units with the origin at the lower left, y up.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform {

struct GlyphQuad {
    Rect rect;   // where the glyph's cell is drawn
    Vector4 uv;  // atlas coordinates
    Color color;
    float size = 0;  // font size the glyph is drawn at (for the shader's edge softness)
    bool italic = false;
};

struct TextLayoutOptions {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    float lineSpacing = 1;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    float fontSize = 0;  // the size used (best fit's choice)
    int lines = 0;
    Vector2 extent{0};  // width of the widest line, height of the block
    bool fits = true;
};

class TextLayout {
  public:
    static TextLayoutResult Layout(const FontAtlas& font, const ParsedText& text, const Rect& rect,
                                   const TextLayoutOptions& options);
};

}  // namespace platform
