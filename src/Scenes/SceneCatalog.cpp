#include "Scenes/SceneCatalog.h"

#include "Scenes/LaunchScenes.h"
#include "platform/core/SceneManager.h"

namespace Scenes {

void RegisterAll() {
    platform::SceneManager::RegisterScene("Boot", BuildBoot);
    platform::SceneManager::RegisterScene("Splash", BuildSplash);
}

}  // namespace Scenes
