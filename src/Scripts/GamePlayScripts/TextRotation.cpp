#include "Scripts/GamePlayScripts/TextRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void TextRotation::Update() {
    platform::GameObject* camera = platform::GameObject::FindWithTag("MainCamera");
    if (!camera) return;
    transform().LookAt(camera->transform().position());
    // A label's readable side is its back: turn it round so its front faces the camera.
    transform().Rotate(platform::Vec3::up, 180.0f, true);
}
