/*
 * Registers the prefabs, then binds each scene name to its builder function. Registering stores
 * the builders, and prefabs go first so their names exist before a scene is built. Scenes are
 * looked up by these strings, so renaming one affects its callers.
 */
#include "Scenes/SceneCatalog.h"

#include "Scenes/LaunchScenes.h"
#include "Scenes/Level/LevelScene.h"
#include "Scenes/Menu/MainMenuScene.h"
#include "Scenes/ModeScenes.h"
#include "Scenes/Prefabs.h"
#include "platform/core/SceneManager.h"

namespace Scenes {

void RegisterAll() {
    RegisterPrefabs();
    platform::SceneManager::RegisterScene("Boot", BuildBoot);
    platform::SceneManager::RegisterScene("Splash", BuildSplash);
    platform::SceneManager::RegisterScene("Tutorial", BuildTutorial);
    platform::SceneManager::RegisterScene("MainMenu", BuildMainMenu);
    platform::SceneManager::RegisterScene("SodaCollection", BuildSodaCollection);
    platform::SceneManager::RegisterScene("Parkour", BuildParkour);
    platform::SceneManager::RegisterScene("Beach", BuildBeach);
    platform::SceneManager::RegisterScene("Valentine", BuildValentine);
}

}  // namespace Scenes
