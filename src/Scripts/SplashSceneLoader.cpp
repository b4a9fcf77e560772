/*
 * Schedules one delayed call that asks SceneFlow to leave the first scene.
 */
#include "Scripts/SplashSceneLoader.h"

#include "Scripts/SceneFlow.h"

void SplashSceneLoader::Start() {
    WC_INVOKE(Sceneload, kDelay);
}

void SplashSceneLoader::Sceneload() {
    SceneFlow::LeaveFirstScene(SceneFlow::kSplash);
}
