/*
 * Bakes two font faces into distance-field glyphs in one pixel buffer, then answers glyph and
 * kerning queries. The constructor runs LoadFace for both faces at once without a lock, which
 * works because each call writes only its own slots of faces_ and data_ and its own rows of
 * pixels_. Afterwards Get reads the baked tables, while Kerning goes back to the font bytes, so
 * FaceData has to live as long as the atlas.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "platform/core/Debug.h"

namespace platform {

// info points into bytes instead of copying them, so bytes must not be changed or freed while info
// is in use.
struct FontAtlas::FaceData {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1;
};

namespace {

// The characters to bake, in order of priority: when the atlas runs full, LoadFace stops and the
// later ones are lost.
std::vector<char32_t> Codepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {U'\u2022', U'\u2026', U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C',
                       U'\u201D', U'\u20AC', U'\u2190', U'\u2192', U'\u2191', U'\u2193', U'\u2605',
                       U'\u2606', U'\u2713', U'\u2715', U'\u2764', U'\u266A', U'\u25B6', U'\u23F1'})
        cps.push_back(c);
    return cps;
}

// Falls back to the first folder even when no font was found, so the constructor's error has a
// path to name.
std::filesystem::path FontDir(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts/dejavu"})
        if (std::filesystem::exists(std::filesystem::path(dir) / "DejaVuSans.ttf")) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& fontDir)
    : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    const auto dir = FontDir(fontDir);
    // The two faces bake side by side, each into its own half of the atlas.
    auto bake = [&](Face face, const char* file, int firstRow) {
        // Rows count from the top here. Regular starts at row 1 with limit 512, Bold at row 512
        // with limit 1023, so the two threads never write the same pixel.
        int penX = 1, penY = firstRow, rowHeight = 0;
        return LoadFace(face, dir / file, penX, penY, rowHeight, firstRow + kSize / 2 - 1);
    };
    auto boldJob = std::async(std::launch::async, bake, Bold, "DejaVuSans-Bold.ttf", kSize / 2);
    const bool regular = bake(Regular, "DejaVuSans.ttf", 1);
    const bool bold = boldJob.get();
    // The copied glyphs keep uvs into the half that did load, so both faces draw with that font.
    // data_ is not copied, which keeps the destructor from deleting one pointer twice; Kerning
    // makes the same substitution itself.
    if (regular && !bold) faces_[Bold] = faces_[Regular];
    if (!regular && bold) faces_[Regular] = faces_[Bold];
    ok_ = regular || bold;
    if (!ok_)
        Debug::LogError("Fonts: no DejaVu font in " + dir.string() +
                        " (install fonts-dejavu-core); texts are not drawn");
}

FontAtlas::~FontAtlas() {
    delete data_[0];
    delete data_[1];
}

// False leaves the face's slots untouched. A missing file is not logged here, as the other face
// may stand in. Running out of atlas room still counts as success.
bool FontAtlas::LoadFace(Face face, const std::filesystem::path& file, int& penX, int& penY, int& rowHeight,
                         int lastRow) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    auto* d = new FaceData();
    d->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (d->bytes.empty() ||
        !stbtt_InitFont(&d->info, d->bytes.data(), stbtt_GetFontOffsetForIndex(d->bytes.data(), 0))) {
        Debug::LogError("Fonts: " + file.string() + " is not a readable TrueType font");
        delete d;
        return false;
    }
    data_[face] = d;
    d->scale = stbtt_ScaleForPixelHeight(&d->info, kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&d->info, &asc, &desc, &gap);
    FaceMetrics& m = faces_[face];
    m.ascent = asc * d->scale;
    m.descent = desc * d->scale;
    m.lineGap = gap * d->scale;
    const int pad = static_cast<int>(kSpread);
    // 0.5 * 255 truncates to 127, and 127 / 5 gives 25.4 levels per pixel, so the value falls to 0
    // five pixels outside the edge. The padding is the same five pixels, leaving room for that
    // falloff.
    const unsigned char onEdge = static_cast<unsigned char>(kEdge * 255);
    const float distScale = onEdge / kSpread;
    for (char32_t cp : Codepoints()) {
        const int index = stbtt_FindGlyphIndex(&d->info, static_cast<int>(cp));
        // Index 0 is the font's own missing-glyph shape; skipping it lets Get answer with the
        // question mark.
        if (index == 0 && cp != U' ') continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&d->info, index, &adv, &lsb);
        Glyph g;
        g.advance = adv * d->scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&d->info, d->scale, index, pad, onEdge, distScale, &w, &h, &xoff, &yoff);
        // A space has no outline and yields no bitmap. It is still stored, invisible, for its
        // advance.
        if (sdf && w > 0 && h > 0) {
            if (penX + w + 1 >= kSize) penX = 1, penY += rowHeight + 1, rowHeight = 0;
            if (penY + h + 1 >= lastRow) {
                stbtt_FreeSDF(sdf, nullptr);
                Debug::LogWarning("Fonts: the glyph atlas is full; some characters are not drawn");
                break;
            }
            // The buffer's rows run from the bottom, so row 1 from the top is stored as row 1022.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels_[static_cast<std::size_t>(kSize - 1 - (penY + y)) * kSize + penX + x] =
                        sdf[y * w + x];
            // Bitmap rows run down from yoff below the baseline; the atlas rows run up.
            g.box = {static_cast<float>(xoff), static_cast<float>(-(yoff + h)), static_cast<float>(xoff + w),
                     static_cast<float>(-yoff)};
            // Corners are in the same order as in box, bottom left first. With yoff -20 and h 24,
            // the box spans y from -4 to 20.
            g.uv = {static_cast<float>(penX) / kSize, static_cast<float>(kSize - (penY + h)) / kSize,
                    static_cast<float>(penX + w) / kSize, static_cast<float>(kSize - penY) / kSize};
            g.visible = true;
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        m.glyphs[cp] = g;
    }
    // A character the font lacks shows as the question mark, never as nothing.
    if (auto q = m.glyphs.find(U'?'); q != m.glyphs.end()) m.missing = q->second;
    return true;
}

const Glyph& FontAtlas::Get(Face face, char32_t cp) const {
    const auto& m = faces_[face];
    auto it = m.glyphs.find(cp);
    return it == m.glyphs.end() ? m.missing : it->second;
}

// 1 - face picks the other face when this one did not load. The font's own units are scaled to
// base-size pixels.
float FontAtlas::Kerning(Face face, char32_t a, char32_t b) const {
    const FaceData* d = data_[face] ? data_[face] : data_[1 - face];
    if (!d) return 0;
    return stbtt_GetCodepointKernAdvance(&d->info, static_cast<int>(a), static_cast<int>(b)) * d->scale;
}

}  // namespace platform
