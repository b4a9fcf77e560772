/*
 * Blends colours and converts them between float channels and text. Both parsers return nothing
 * for text they do not know, so callers choose their own fallback. Writing clamps each channel
 * first, which means out-of-range colours do not survive a round trip.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Value of one hex digit in either case, or -1, which the parser takes as failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The names rich text understands, with their usual HTML values.
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},
}};

// Unpacks 0xRRGGBB as opaque: 0xffa500 gives 1, 165/255 (about 0.647) and 0.
Color FromRgb(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHtml(std::string_view text) {
    // Exact lengths keep the pair reads below in bounds and make text[0] valid.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1 because the seven-character form never writes it.
    float channels[4] = {0, 0, 0, 1};
    // i runs over 0, 2, 4 (and 6 with alpha); the digits sit at i + 1 and i + 2, past the '#', and
    // i / 2 is the channel.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> Color::FromName(std::string_view name) {
    // Longer than any known name, so it is rejected before the copy.
    if (name.size() > 16) return std::nullopt;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "yellow") return Color::yellow;
    // Needs its own case: the table holds no alpha, and its entries come out opaque.
    if (lower == "clear") return Color::clear;
    // Table values can differ from the constants of the same name: "green" is 0x008000 here, while
    // Color::green has a full green channel.
    for (const auto& named : kNames)
        if (named.name == lower) return FromRgb(named.rgb);
    return std::nullopt;
}

std::string Color::ToHtml(bool withAlpha) const {
    auto byte = [](float v) {
        // Rounds to nearest, so 0.5 becomes 127.5, then 128, written as 80.
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Fits the longest form exactly: '#', eight digits and the terminator.
    char buffer[10];
    if (withAlpha)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    else
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    return buffer;
}

// The default tolerance is about half an 8-bit step (1/255), so neighbouring byte values still
// count as different.
bool ColorsClose(const Color& x, const Color& y, float tolerance) {
    return std::fabs(x.r - y.r) <= tolerance && std::fabs(x.g - y.g) <= tolerance &&
           std::fabs(x.b - y.b) <= tolerance && std::fabs(x.a - y.a) <= tolerance;
}

}  // namespace platform
