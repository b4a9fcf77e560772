/*
 * Forwards each call to the engine that is current at that moment and keeps no state of its own.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace platform {

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Engine::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) {
    // Index 0 is a valid scene; a negative one means the name is unknown.
    return Engine::Current().SceneIndex(name) >= 0;
}
int SceneManager::sceneCountInBuildSettings() {
    return Engine::Current().SceneCount();
}
void SceneManager::LoadScene(std::string_view name) {
    // The load happens later, so the request gets its own copy of the name.
    Engine::Current().RequestSceneLoad(std::string(name));
}
void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().RequestSceneLoad(buildIndex);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}
Notifier<Scene&>& SceneManager::sceneLoaded() {
    return Engine::Current().SceneLoaded();
}

}  // namespace platform
