#pragma once

namespace Scenes {

// Registers every scene of the game with the scene manager, in build order (the first is the boot scene).
void RegisterAll();

}  // namespace Scenes
