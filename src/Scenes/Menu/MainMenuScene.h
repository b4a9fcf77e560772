#pragma once
// The "MainMenu" scene: the menu's canvas (1920x1080 landscape reference), its view registry and every view
// of the menu, tuned from the menu data file.
namespace Scenes {

void BuildMainMenu();

}  // namespace Scenes
