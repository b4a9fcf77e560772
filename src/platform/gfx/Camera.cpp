/*
 * Builds view and projection matrices from the camera's transform and lens fields, and maps points
 * between world, viewport and screen. Enabling and disabling a camera adds it to and removes it
 * from the registry that main and allCameras read.
 */
#include "platform/gfx/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/detail/GfxRegistry.h"
#include "platform/ui/UI.h"

namespace platform {

Camera* Camera::main() {
    auto* registry = detail::GfxRegistry::Find();
    if (!registry) return nullptr;
    // With several enabled cameras tagged MainCamera, the first in registry order is used.
    for (Camera* c : registry->cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return detail::GfxRegistry::Get().cameras();
}

float Camera::aspect() const {
    const Vector2 s = targetTexture.empty() ? UI::screenSize() : targetSize;
    // A zero width or height would give a useless ratio, so 16:9 stands in.
    return s.x > 0 && s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}

Matrix4x4 Camera::viewMatrix() const {
    // The camera's pose without scale, inverted, then Z flipped: the game's +Z forward is GL's -Z.
    const Transform& t = transform();
    Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4x4 Camera::projectionMatrix(float aspectRatio) const {
    // The perspective matrix breaks down with near at 0 or far equal to near, so near is kept
    // positive and far beyond it.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspectRatio, h * aspectRatio, -h, h, n, f);
    }
    return glm::perspective(glm::radians(Mathf::Clamp(fieldOfView, 1.0f, 179.0f)), aspectRatio, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 eye = viewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix(aspect()) * eye;
    // Points level with the camera have w near 0 in perspective; the floor avoids dividing by
    // zero.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    // Maps -1..1 to 0..1, so the view's centre is 0.5. z is the distance ahead of the camera,
    // negative behind it.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float a = aspect();
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1;
    Vector3 eye;
    if (orthographic) {
        eye = {ndcX * orthographicSize * a, ndcY * orthographicSize, -viewport.z};
    } else {
        // Half the view's height at that distance: a 90 degree field of view at z 10 gives 10, so
        // viewport y 1 lands 10 units above the centre.
        const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
        eye = {ndcX * halfH * a, ndcY * halfH, -viewport.z};
    }
    return Vector3(glm::inverse(viewMatrix()) * Vector4(eye, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Vector2 s = UI::screenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

void Camera::OnEnable() {
    detail::GfxRegistry::Get().Add(*this);
}

void Camera::OnDisable() {
    // Find can return null, and then there is no registry to leave.
    if (auto* registry = detail::GfxRegistry::Find()) registry->Remove(*this);
}

}  // namespace platform
