/*
 * Takes the main camera's transform once in Start, then turns the icon toward it every frame.
 */
#include "Scripts/GamePlayScripts/AdImageLookAt.h"

#include "TPS/Camera/MainCamera.h"

void AdImageLookAt::Start() {
    camera = MainCamera::Transform();
}

void AdImageLookAt::Update() {
    if (camera && adIconLookAtImage) adIconLookAtImage->LookAt(*camera);
}
