/*
 * Turns the ready callback into a delayed LoadMenuScene call, which leaves the choice of scene to
 * SceneFlow.
 */
#include "Scripts/NextSceneLoader.h"

#include "Scripts/SceneFlow.h"

void NextSceneLoader::OnAdManagerReady() {
    WC_INVOKE(LoadMenuScene, kDelay);
}

void NextSceneLoader::LoadMenuScene() {
    SceneFlow::LoadUnlessTutorialPending(SceneFlow::kMainMenu);
}
