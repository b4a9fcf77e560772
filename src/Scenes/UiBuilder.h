#pragma once
// Small helpers the scene builders use to lay out UI on the landscape 1920x1080 reference canvas: a canvas,
// an element at an anchored position and size, an image, a label, a button, a view. Positions are canvas
// units from the parent's centre unless anchors are given.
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

namespace Scenes::ui {

inline constexpr platform::Vector2 kReference{1920, 1080};
inline constexpr platform::Vector2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr platform::Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0};

// A screen-space root canvas scaled from the landscape reference.
platform::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0);
// An element with a RectTransform at pos (from the anchor, the parent's centre by default) with size.
platform::GameObject& Element(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                              platform::Vector2 size, platform::Vector2 anchor = kCentre);
// An element stretched over its whole parent.
platform::GameObject& FullScreen(const std::string& name, platform::Transform& parent);
platform::Image& MakeImage(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                           platform::Vector2 size, const std::string& sprite,
                           platform::Vector2 anchor = kCentre);
platform::Text& MakeLabel(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                          platform::Vector2 size, const std::string& text, int fontSize = 40,
                          platform::Vector2 anchor = kCentre);
// An image with a button and a caption child ("<name>Label").
platform::Button& MakeButton(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                             platform::Vector2 size, const std::string& sprite,
                             const std::string& caption = {});
// A full-screen panel with a View (hidden until shown) and a dimmed backdrop.
View& MakeView(const std::string& name, platform::Transform& parent);
// The first object of that name anywhere below root (depth first), or null.
platform::Transform* FindDeep(platform::Transform& root, const std::string& name);

}  // namespace Scenes::ui
