#pragma once
// Small builders for the menu's UI, so the scene code reads as a layout: positions and sizes are canvas
// units of the 1920x1080 landscape reference, relative to the parent's centre.
#include <string>
#include <string_view>

#include "Scripts/UIViewHandler/View.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scenes::MenuWidgets {

platform::GameObject& Node(platform::Transform& parent, std::string name, platform::Vector2 position,
                           platform::Vector2 size);
// A full-screen (or sized) panel with its View; it starts hidden.
View& MakeView(platform::Transform& parent, std::string name, std::string_view sprite = "panel_bg",
               platform::Vector2 size = {0, 0});
platform::Image& MakeImage(platform::Transform& parent, std::string name, std::string_view sprite,
                           platform::Vector2 position, platform::Vector2 size);
platform::Text& MakeLabel(platform::Transform& parent, std::string name, std::string text,
                          platform::Vector2 position, platform::Vector2 size, int fontSize = 36);
// A button with an image and, when caption is not empty, a child label named name + "Label".
platform::Button& MakeButton(platform::Transform& parent, std::string name, std::string caption,
                             platform::Vector2 position, platform::Vector2 size,
                             std::string_view sprite = "button");

}  // namespace Scenes::MenuWidgets
