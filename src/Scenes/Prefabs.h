#pragma once
// The game's prefabs: object trees a scene places and game code copies at run time with Instantiate,
// registered under their names from the same builder functions the scenes call.
namespace Scenes {

void RegisterPrefabs();

}  // namespace Scenes
