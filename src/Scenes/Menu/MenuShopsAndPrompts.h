#pragma once
// The main menu's shops and prompts, built into the menu's canvas (landscape 1920x1080 reference):
//   - the outfit view with its head-band and shape pages, the preview character and the insufficient
//     coins / gems views; the canvas's "ShopButton", when it has one, opens the outfit view, and its
//     "CoinText" / "GemText" labels are refreshed when the outfit view closes;
//   - the rate-us popup;
//   - the no-internet cover with its popup and searching panel;
//   - the menu tutorials of the menu data, each step's hand placed on its button when the canvas already
//     holds that button (build this after the menu's own views), else in the middle of the screen.
// Everything starts hidden. The views built here are returned for the scene's UIViewHandler.
#include <vector>

#include "Scripts/Menu/MenuData.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Transform.h"

class BandSelection;
class OutfitPanel;
class ShapesSelection;
class UIInternetChecker;
class UIRateusPopup;
class UITutorialManager;

namespace Scenes {

struct MenuShopsAndPrompts {
    OutfitPanel* outfitPanel = nullptr;
    View* outfitView = nullptr;
    ShapesSelection* shapes = nullptr;
    BandSelection* bands = nullptr;
    UIRateusPopup* rateUs = nullptr;
    UIInternetChecker* internetChecker = nullptr;
    UITutorialManager* tutorials = nullptr;
    std::vector<platform::Ref<View>> views;  // outfit view, insufficient coins, insufficient gems
};

MenuShopsAndPrompts BuildMenuShopsAndPrompts(platform::Transform& canvas, const MenuData& data);

}  // namespace Scenes
