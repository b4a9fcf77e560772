#include "Scenes/StartScene.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "platform/core/SceneManager.h"

namespace Scenes {

void LoadStartScene(std::string_view name) {
    if (FirebaseSetup* firebase = FirebaseSetup::Instance()) firebase->nextSceneName.clear();
    platform::SceneManager::LoadScene(name);
}

}  // namespace Scenes
