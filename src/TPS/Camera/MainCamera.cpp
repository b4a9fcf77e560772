#include "TPS/Camera/MainCamera.h"

#include "platform/core/GameObject.h"

platform::Transform* MainCamera::Transform() {
    platform::GameObject* go = platform::GameObject::FindWithTag("MainCamera");
    return go ? &go->transform() : nullptr;
}
