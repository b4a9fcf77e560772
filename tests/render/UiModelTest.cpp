// The UI's CPU side: sprites resolved from the words in scene names and drawn to fill their cells, and
// text laid out with wrapping, alignment, best fit and rich-text colours on the real DejaVu fonts.
#include <gtest/gtest.h>

#include "platform/render/FontAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RichText.h"

namespace {

using namespace platform;

float AlphaAt(const SpriteAtlas& atlas, const SpriteInfo& s, float u, float v) {
    const int x = static_cast<int>((s.uv.x + (s.uv.z - s.uv.x) * u) * SpriteAtlas::kSize);
    const int y = static_cast<int>((s.uv.y + (s.uv.w - s.uv.y) * v) * SpriteAtlas::kSize);
    return atlas.rgba()[(static_cast<std::size_t>(y) * SpriteAtlas::kSize + x) * 4 + 3] / 255.0f;
}

TEST(SpriteAtlas, NamesResolveByTheirWords) {
    SpriteAtlas atlas;
    struct Case {
        const char* name;
        const char* sprite;
    } cases[] = {{"btn_close", "close"},     {"coinIcon", "coin"},     {"GemCounter", "gem"},
                 {"star_empty", "star"},     {"btn_play", "button"},   {"PlayIcon", "play"},
                 {"progress_fill", "pill"},  {"bar", "pill"},          {"panel_bg", "panel"},
                 {"JoystickBG", "joystick"}, {"lock", "lock"},         {"", "white"},
                 {"settings", "gear"},       {"wheel_slice", "slice"}, {"whatever", "panel"},
                 {"circle", "circle"},       {"btn_speed", "bolt"},    {"icon_magnet", "magnet"},
                 {"btn_magnet", "magnet"},   {"speed_boost", "bolt"},  {"tutorial_hand", "hand"},
                 {"handle", "knob"},         {"icon_crying", "cry"},   {"icon_face", "face"}};
    for (const auto& c : cases) EXPECT_EQ(atlas.Resolve(c.name).name, c.sprite) << c.name;
}

TEST(SpriteAtlas, ShapesFillTheirCells) {
    SpriteAtlas atlas;
    // Round sprites reach their cell's edges in the middle and leave the corners clear.
    for (const char* name : {"pill", "circle", "coin", "panel", "button", "bolt", "magnet"}) {
        const SpriteInfo& s = atlas.Get(name);
        EXPECT_GT(AlphaAt(atlas, s, 0.5f, 0.03f), 0.9f) << name;
        EXPECT_GT(AlphaAt(atlas, s, 0.5f, 0.97f), 0.9f) << name;
        EXPECT_GT(AlphaAt(atlas, s, 0.03f, 0.5f), 0.9f) << name;
        EXPECT_LT(AlphaAt(atlas, s, 0.01f, 0.01f), 0.1f) << name;
    }
    EXPECT_GT(AlphaAt(atlas, atlas.Get("white"), 0.01f, 0.01f), 0.99f);
}

TEST(TextLayout, WrapsAlignsAndFits) {
    FontAtlas font;
    ASSERT_TRUE(font.ok()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    const ParsedText words = RichText::Parse("Find the <color=#FF0000>red</color> soda can", Color::white);
    TextLayoutOptions o;
    o.fontSize = 20;
    // One long line in a wide rect; wrapped to several in a narrow one, every glyph inside it.
    const auto wide = TextLayout::Layout(font, words, {0, 0, 1000, 100}, o);
    EXPECT_EQ(wide.lines, 1);
    const auto narrow = TextLayout::Layout(font, words, {0, 0, 90, 300}, o);
    EXPECT_GE(narrow.lines, 3);
    for (const auto& g : narrow.glyphs) EXPECT_LE(g.rect.x + g.rect.width, 90 + 8.0f);
    // The tagged word keeps its colour, the rest the base colour.
    int red = 0;
    for (const auto& g : wide.glyphs) red += g.color == Color{1, 0, 0, 1};
    EXPECT_EQ(red, 3);
    EXPECT_EQ(static_cast<int>(wide.glyphs.size()),
              21 - 4);  // a glyph for each of the 21 characters but the spaces

    // Alignment: centred text sits around the middle, right-aligned text ends at the right edge, lower
    // text sits at the bottom.
    o.alignment = TextAnchor::MiddleCenter;
    const auto mid = TextLayout::Layout(font, RichText::Parse("Hi"), {0, 0, 200, 100}, o);
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& g : mid.glyphs)
        lo = std::min(lo, g.rect.x), hi = std::max(hi, g.rect.x + g.rect.width),
        bottom = std::min(bottom, g.rect.y), top = std::max(top, g.rect.y + g.rect.height);
    EXPECT_NEAR((lo + hi) / 2, 100, 6);
    EXPECT_NEAR((bottom + top) / 2, 50, 8);
    o.alignment = TextAnchor::LowerRight;
    const auto right = TextLayout::Layout(font, RichText::Parse("Hi"), {0, 0, 200, 100}, o);
    EXPECT_NEAR(right.glyphs.back().rect.x + right.glyphs.back().rect.width, 200, 8);
    EXPECT_LT(right.glyphs.back().rect.y, 25);

    // Best fit: the largest size that fits, within the bounds.
    o.bestFit = true;
    o.minSize = 8;
    o.maxSize = 80;
    const auto fitted = TextLayout::Layout(font, RichText::Parse("A rather long label"), {0, 0, 200, 40}, o);
    EXPECT_TRUE(fitted.fits);
    EXPECT_GT(fitted.fontSize, 10);
    EXPECT_LT(fitted.fontSize, 40);
    auto bigger = o;
    bigger.bestFit = false;
    bigger.fontSize = fitted.fontSize + 3;
    EXPECT_FALSE(
        TextLayout::Layout(font, RichText::Parse("A rather long label"), {0, 0, 200, 40}, bigger).fits);
}

}  // namespace
