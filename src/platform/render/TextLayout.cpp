/*
 * Turns parsed rich text into positioned glyph quads for one rect. The text becomes code points
 * that each point at their style run, these are broken into lines, and each line is aligned and
 * emitted from a pen that moves right and then down. Best fit repeats the whole layout for each
 * trial size and once more for the winner. Measuring and placing share one advance function, which
 * keeps line widths and glyph positions in agreement.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The run pointer aims into the ParsedText being laid out, or at a static default, so that text
// must outlive the chars.
struct Char {
    char32_t cp;
    const TextRun* run;
};

// UTF-8 to code points, each with its run; a broken byte reads as U+FFFD.
std::vector<Char> Decode(const ParsedText& text) {
    std::vector<Char> out;
    const std::string& s = text.plain;
    std::size_t runIndex = 0;
    static const TextRun kDefault{};
    for (std::size_t i = 0; i < s.size();) {
        // Run bounds are byte offsets, as i is. The last run is not left, so bytes past its end
        // keep its style.
        while (runIndex + 1 < text.runs.size() && i >= text.runs[runIndex].begin + text.runs[runIndex].length)
            ++runIndex;
        const TextRun* run = text.runs.empty() ? &kDefault : &text.runs[runIndex];
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        // The lead byte's high bits give the length: 0xC3 0xA9 becomes (3 << 6) | 0x29 = 0xE9. A
        // sequence cut off by the end of the text stays U+FFFD and advances one byte.
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp =
                ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        out.push_back({cp, run});
        i += len;
    }
    return out;
}

struct Line {
    std::size_t begin = 0, end = 0;  // into the chars
    float width = 0;
    float height = 0;  // tallest size on the line
};

float SizeOf(const Char& c, float base) {
    return c.run->size > 0 ? c.run->size : base;
}

FontAtlas::Face FaceOf(const Char& c) {
    return c.run->bold ? FontAtlas::Bold : FontAtlas::Regular;
}

// Distance from this char's pen position to the next one's, at the drawn size. Kerning is left out
// before a newline and at the end of the text.
float Advance(const FontAtlas& font, const std::vector<Char>& chars, std::size_t i, float base) {
    const float k = SizeOf(chars[i], base) / FontAtlas::kBaseSize;
    float a = font.Get(FaceOf(chars[i]), chars[i].cp).advance;
    if (i + 1 < chars.size() && chars[i + 1].cp != U'\n')
        a += font.Kerning(FaceOf(chars[i]), chars[i].cp, chars[i + 1].cp);
    return a * k;
}

// Fills a line until a char overflows, then cuts at the last space, or before the char itself if
// the line has none. With advances of 10 and a maxWidth of 45, "aa bb" overflows at the second b
// (40 + 10): the first line is "aa", width 20, and the next starts at the first b with width 10
// before the second is added.
std::vector<Line> BreakLines(const FontAtlas& font, const std::vector<Char>& chars, float base,
                             float maxWidth, bool wrap) {
    std::vector<Line> lines;
    Line line;
    std::size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    auto finish = [&](std::size_t end) {
        line.end = end;
        lines.push_back(line);
        line = Line{end, end, 0, 0};
        lastSpace = std::string::npos;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp == U'\n') {
            finish(i);
            // The newline belongs to neither line, so a text ending in one gets an empty last
            // line.
            line.begin = line.end = i + 1;
            continue;
        }
        const float adv = Advance(font, chars, i, base);
        line.height = std::max(line.height, SizeOf(chars[i], base));
        // Without i > line.begin, a char wider than the rect would close an empty line in front of
        // itself.
        if (wrap && chars[i].cp != U' ' && line.width + adv > maxWidth + 0.01f && i > line.begin) {
            if (lastSpace != std::string::npos) {
                // Break after the last space: the word moves to the next line.
                const std::size_t next = lastSpace + 1;
                line.width = widthAtSpace;
                finish(lastSpace);
                line.begin = next;
                line.width = 0;
                for (std::size_t j = next; j < i; ++j)
                    line.width += Advance(font, chars, j, base),
                        line.height = std::max(line.height, SizeOf(chars[j], base));
            } else {
                finish(i);
            }
        }
        if (chars[i].cp == U' ') {
            lastSpace = i;
            widthAtSpace = line.width;
        }
        line.width += adv;
        line.height = std::max(line.height, SizeOf(chars[i], base));
    }
    line.end = chars.size();
    lines.push_back(line);
    for (auto& l : lines)
        if (l.height == 0) l.height = base;
    return lines;
}

TextLayoutResult LayoutAt(const FontAtlas& font, const std::vector<Char>& chars, const Rect& rect,
                          const TextLayoutOptions& o, float size) {
    TextLayoutResult r;
    r.fontSize = size;
    const auto lines = BreakLines(font, chars, size, rect.width, o.wrap);
    r.lines = static_cast<int>(lines.size());
    const float asc = font.ascent(FontAtlas::Regular) / FontAtlas::kBaseSize;
    const float desc = font.descent(FontAtlas::Regular) / FontAtlas::kBaseSize;
    const float gap = font.lineGap(FontAtlas::Regular) / FontAtlas::kBaseSize;
    float total = 0;
    for (const auto& l : lines) total += l.height * (asc - desc + gap) * o.lineSpacing;
    // The gap lies between lines, so the last line's is taken back. With ascent 0.9, descent -0.2,
    // gap 0.1 and two lines of 20, the total is 48 - 2 = 46.
    total -= lines.empty() ? 0 : lines.back().height * gap * o.lineSpacing;
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    r.extent = {widest, total};
    r.fits = widest <= rect.width + 0.5f && total <= rect.height + 0.5f;

    const int a = static_cast<int>(o.alignment);
    // The alignment is read as a 3 by 3 grid in row order: 5 gives column 2 and row 1, the right
    // of the middle row.
    const int column = a % 3, row = a / 3;  // 0 upper/left, 1 middle/center, 2 lower/right
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) top = rect.y + total;
    float y = top;
    for (const auto& l : lines) {
        const float lineHeight = l.height * (asc - desc + gap) * o.lineSpacing;
        const float baseline = y - l.height * asc;
        float x = rect.x;
        // Trailing spaces do not push a centred or right-aligned line.
        float width = l.width;
        for (std::size_t i = l.end; i > l.begin && chars[i - 1].cp == U' '; --i)
            width -= Advance(font, chars, i - 1, size);
        if (column == 1) x = rect.x + (rect.width - width) * 0.5f;
        if (column == 2) x = rect.x + rect.width - width;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Char& c = chars[i];
            const float s = SizeOf(c, size);
            const float k = s / FontAtlas::kBaseSize;
            const Glyph& g = font.Get(FaceOf(c), c.cp);
            if (g.visible) {
                GlyphQuad q;
                q.rect = {x + g.box.x * k, baseline + g.box.y * k, (g.box.z - g.box.x) * k,
                          (g.box.w - g.box.y) * k};
                q.uv = g.uv;
                q.color = c.run->color;
                q.size = s;
                q.italic = c.run->italic;
                r.glyphs.push_back(q);
            }
            x += Advance(font, chars, i, size);
        }
        y -= lineHeight;
    }
    return r;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const FontAtlas& font, const ParsedText& text, const Rect& rect,
                                    const TextLayoutOptions& o) {
    const auto chars = Decode(text);
    // Without a usable font the result is the default one: no glyphs, no lines, fits true.
    if (!font.ok()) return {};
    if (!o.bestFit) return LayoutAt(font, chars, rect, o, o.fontSize);
    // Largest whole size that fits, searched between the bounds.
    int lo = static_cast<int>(std::floor(std::min(o.minSize, o.maxSize)));
    int hi = static_cast<int>(std::floor(std::max(o.minSize, o.maxSize)));
    lo = std::max(lo, 1);
    int best = lo;
    // The halving relies on smaller sizes fitting whenever a larger one does: for 10 to 40 it
    // tries 25, then 33 or 17. If none fits, best stays at the lower bound and the result says so
    // in fits.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (LayoutAt(font, chars, rect, o, static_cast<float>(mid)).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return LayoutAt(font, chars, rect, o, static_cast<float>(best));
}

}  // namespace platform
