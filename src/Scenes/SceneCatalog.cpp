#include "Scenes/SceneCatalog.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Scenes {

void RegisterAll() {
    // The boot scene carries the services that live for the whole run; the game's own scenes join here.
    platform::SceneManager::RegisterScene("Boot", [] { platform::GameObject::Create("Services"); });
}

}  // namespace Scenes
