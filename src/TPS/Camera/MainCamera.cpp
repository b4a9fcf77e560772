/*
 * Prefers the camera the platform reports as main and searches by tag only when there is none.
 */
#include "TPS/Camera/MainCamera.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"

platform::Transform* MainCamera::Transform() {
    if (platform::Camera* camera = platform::Camera::main()) return &camera->transform();
    platform::GameObject* go = platform::GameObject::FindWithTag("MainCamera");
    return go ? &go->transform() : nullptr;
}
