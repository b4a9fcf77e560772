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
// The band of the reference canvas a panel shown with an MREC keeps its card in: below the MREC the ads
// place at the top centre (it reaches this far above the middle), above the banner at the bottom.
inline constexpr float kMrecBottom = 120;
inline constexpr float kBannerTop = -450;
inline constexpr float kAdGap = 16;

// A full-screen panel: a View (hidden until shown), a dimmed backdrop, and a card of the given size whose
// transform is returned through card. With clearOfMrec the card sits in a frame "<name>Frame" that scales
// it down to fit and moves it into the band between the MREC and the banner (the card's own scale stays
// free for its show animation).
View& Panel(const std::string& name, platform::Transform& parent, platform::Vector2 cardSize,
            platform::Transform** card, const std::string& title, bool clearOfMrec = false);

}  // namespace Scenes::LevelUi
