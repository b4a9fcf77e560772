#pragma once
// The UI's sprites, drawn procedurally into one RGBA atlas at start: rounded panels and buttons (nine
// slice), pills, circles, coin, gem, star, heart, icons (close, check, lock, play, pause, gear, arrow,
// clock, gift, home, sound, soda can, face), joystick parts, glow and wheel slices. Sprite names from
// the scenes are matched by the words in them ("btn_close" is the close icon, "coinIcon" the coin); an
// unknown name gets a rounded panel.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Color.h"

namespace platform {

struct SpriteInfo {
    std::string name;
    Vector4 uv;               // u0, v0, u1, v1 in the atlas (v up)
    float border = 0;         // nine-slice border in sprite pixels (0: stretch whole)
    float pixels = 0;         // sprite cell size in pixels
    bool keepAspect = false;  // an icon: drawn as the largest square in its rect
};

class SpriteAtlas {
  public:
    static constexpr int kCell = 128;
    static constexpr int kSize = 1024;

    SpriteAtlas();
    // Gives back the pixels once the GPU holds its copy (rgba() is empty after).
    void ReleasePixels() { std::vector<std::uint8_t>().swap(rgba_); }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }  // rows from the bottom
    // The sprite a name stands for (never null; empty names are the plain white sprite).
    const SpriteInfo& Resolve(std::string_view spriteName) const;
    const SpriteInfo& Get(std::string_view builtinName) const;
    // The colour an untinted (white) image of this name is drawn in: a colour word in the name
    // ("button_green"), else the sprite's own look (buttons orange, panels navy, fills green, bar
    // backs dark), else white.
    Color TintFor(std::string_view spriteName) const;
    std::vector<std::string> names() const;

  private:
    void Add(const std::string& name, float border, const std::function<Vector4(float x, float y)>& shade);
    std::vector<std::uint8_t> rgba_;
    std::vector<SpriteInfo> sprites_;
    std::unordered_map<std::string, std::size_t> index_;
    mutable std::unordered_map<std::string, std::size_t> resolved_;
};

}  // namespace platform
