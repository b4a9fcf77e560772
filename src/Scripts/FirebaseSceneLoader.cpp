/*
 * Schedules one delayed call that asks SceneFlow to leave the first scene.
 */
#include "Scripts/FirebaseSceneLoader.h"

#include "Scripts/SceneFlow.h"

void FirebaseSceneLoader::Start() {
    WC_INVOKE(SceneLoad, kDelay);
}

void FirebaseSceneLoader::SceneLoad() {
    SceneFlow::LeaveFirstScene(sceneName);
}
