#pragma once
// Layout helpers of the level scenes' UI, on the landscape 1920x1080 reference canvas. Positions are
// canvas units from the anchor (the parent's centre unless anchors are given).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

namespace platform {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace platform
class View;

namespace Scenes::LevelUi {

inline constexpr platform::Vector2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr platform::Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0};

platform::Canvas& Canvas(const std::string& name, int sortingOrder);
platform::GameObject& Element(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                              platform::Vector2 size, platform::Vector2 anchor = kCentre);
platform::GameObject& Stretched(const std::string& name, platform::Transform& parent);
platform::Image& Picture(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                         platform::Vector2 size, const std::string& sprite,
                         platform::Vector2 anchor = kCentre);
platform::Text& Label(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                      platform::Vector2 size, const std::string& text, int fontSize = 48,
                      platform::Vector2 anchor = kCentre);
// An image with a button and a caption child "<name>Label".
platform::Button& PushButton(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                             platform::Vector2 size, const std::string& sprite, const std::string& caption,
                             platform::Vector2 anchor = kCentre);
// A text link: a label that takes presses, with a button on the same object (the text is the control).
platform::Button& TextButton(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                             platform::Vector2 size, const std::string& caption, int fontSize = 44);
// A full-screen panel: a View (hidden until shown), a dimmed backdrop, and a card of the given size whose
// transform is returned through card.
View& Panel(const std::string& name, platform::Transform& parent, platform::Vector2 cardSize,
            platform::Transform** card, const std::string& title);

}  // namespace Scenes::LevelUi
