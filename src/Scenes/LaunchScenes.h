#pragma once
// The two launch scenes: "Boot" (the services that live for the whole run and the starters that leave it)
// and "Splash" (artwork, the loading bar and the loader that waits for the ad manager).
namespace Scenes {

void BuildBoot();
void BuildSplash();

}  // namespace Scenes
