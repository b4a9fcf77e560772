#pragma once
// The parts of the "MainMenu" builder, one per view, sharing what they wire together.
#include <vector>

#include "Scripts/Menu/MenuData.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class MainMenu;
class LevelUnlocked;

namespace Scenes::MainMenuParts {

struct Built {
    MainMenu* menu = nullptr;
    std::vector<platform::Ref<View>> views;  // for the registry, in build order
    platform::Button* dailyRewardButton = nullptr;
    LevelUnlocked* unlocks = nullptr;
};

// The menu's own view: balances, modes, buttons.
void BuildMainView(platform::Transform& canvas, const MenuData& data, Built& built);
void BuildDailyRewardView(platform::Transform& canvas, const MenuData& data, Built& built);
void BuildSpinWheelView(platform::Transform& canvas, const MenuData& data, Built& built);
// Loading, settings, exit and profile.
void BuildSmallViews(platform::Transform& canvas, const MenuData& data, Built& built);

}  // namespace Scenes::MainMenuParts
