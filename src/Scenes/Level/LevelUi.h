#pragma once
// The level scenes' own controls and panels, laid out with the scene builders' UI helpers on the landscape
// 1920x1080 reference canvas.
#include <string>

#include "Scenes/UiBuilder.h"

namespace Scenes::LevelUi {

// An image with a button and a caption child "<name>Label".
platform::Button& PushButton(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                             platform::Vector2 size, const std::string& sprite, const std::string& caption,
                             platform::Vector2 anchor = ui::kCentre);
// A text link: a label that takes presses, with a button on the same object (the text is the control).
platform::Button& TextButton(const std::string& name, platform::Transform& parent, platform::Vector2 pos,
                             platform::Vector2 size, const std::string& caption, int fontSize = 44);
// A full-screen panel: a View (hidden until shown), a dimmed backdrop, and a card of the given size whose
// transform is returned through card.
View& Panel(const std::string& name, platform::Transform& parent, platform::Vector2 cardSize,
            platform::Transform** card, const std::string& title);

}  // namespace Scenes::LevelUi
