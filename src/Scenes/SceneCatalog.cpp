#include "Scenes/SceneCatalog.h"

#include "Scenes/Level/LevelScene.h"

#include "1.ZentrikPlugin/PluginBuilder.h"
#include "Scripts/RunTimeDataSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Scenes {

namespace {
// The first scene: the services that live for the whole run.
void BuildBoot() {
    BuildPluginObjects();
    platform::GameObject::Create("RunTimeDataSet").AddComponent<RunTimeDataSet>();
}
}  // namespace

void RegisterAll() {
    platform::SceneManager::RegisterScene("Boot", BuildBoot);
    platform::SceneManager::RegisterScene("SodaCollection", BuildSodaCollection);
}

}  // namespace Scenes
