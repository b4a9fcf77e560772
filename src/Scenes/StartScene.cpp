#include "Scenes/StartScene.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/SceneManager.h"

namespace Scenes {

void LoadStartScene(std::string_view name) {
    if (FirebaseSetup* firebase = FirebaseSetup::Instance()) firebase->nextSceneName.clear();
    // The splash is left before it could show and hide its MREC: ask the hide it would have asked on leaving.
    if (HybridAdManager* ads = HybridAdManager::Instance()) ads->HandleMRec(BannerFunctionToExecute::Hide);
    platform::SceneManager::LoadScene(name);
}

}  // namespace Scenes
