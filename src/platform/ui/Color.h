#pragma once
// RGBA colour with float channels in [0, 1], the common constants and the "#RRGGBB" / colour-name
// forms that rich text and scene data use.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static Color Lerp(const Color& from, const Color& to, float t);  // t clamped to [0, 1]
    static Color LerpUnclamped(const Color& from, const Color& to, float t);
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is required); nothing for any other text.
    static std::optional<Color> FromHtml(std::string_view text);
    // The colour names rich text accepts ("red", "yellow", "orange"...), case-insensitive.
    static std::optional<Color> FromName(std::string_view name);
    // "#RRGGBB", or "#RRGGBBAA" with the alpha.
    std::string ToHtml(bool withAlpha = false) const;

    friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 1, 0, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// Channel-wise comparison within a small tolerance (8-bit colours round-trip through floats).
bool ColorsClose(const Color& x, const Color& y, float tolerance = 1.0f / 512.0f);

}  // namespace platform
