#pragma once
// Starting the game at a named scene (--scene, autoplay): the boot scene's services are up, so the named
// scene loads now and the boot's own way on (Firebase's next scene once its check answers) is dropped,
// or it would take the player out of the scene a moment later; the MREC the splash would have shown and
// hidden stays hidden.
#include <string_view>

namespace Scenes {

void LoadStartScene(std::string_view name);

}  // namespace Scenes
