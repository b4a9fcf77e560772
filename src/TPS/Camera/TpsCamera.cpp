#include "TPS/Camera/TpsCamera.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

using namespace platform;

void TpsCamera::Start() {
    if (pivot) pivotStart_ = pivot->rotation();
    initialised_ = true;
}

void TpsCamera::FixedUpdate() {
    FixedTick(Time::fixedDeltaTime());
}

void TpsCamera::FixedTick(float delta) {
    if (!initialised_ || !target) return;
    const float follow = Mathf::Clamp01(delta);
    if (pivot) {
        const Vector3 p = pivot->localPosition();
        pivot->SetLocalPosition(Vec3::Lerp(p, Vector3(settings.normalX, settings.normalY, p.z), follow));
    }
    if (cameraTransform) {
        Vector3 c = cameraTransform->localPosition();
        c.z = Mathf::Lerp(c.z, settings.normalZ, follow);
        cameraTransform->SetLocalPosition(c);
    }

    if (use) {
        mouseX_ = Input::GetAxis("Mouse X");
        mouseY_ = Input::GetAxis("Mouse Y");
        if (settings.turnSmooth > 0) {
            smoothX_ = Mathf::SmoothDamp(smoothX_, mouseX_, smoothXVelocity_, settings.turnSmooth, delta);
            smoothY_ = Mathf::SmoothDamp(smoothY_, mouseY_, smoothYVelocity_, settings.turnSmooth, delta);
        } else {
            smoothX_ = mouseX_;
            smoothY_ = mouseY_;
        }
        lookAngle += smoothX_ * settings.yRotateSpeed;
        transform().SetRotation(Quat::Euler(0, lookAngle, 0));
        tiltAngle =
            Mathf::Clamp(tiltAngle - smoothY_ * settings.xRotateSpeed, settings.minAngle, settings.maxAngle);
        if (pivot) pivot->SetLocalRotation(Quat::Euler(tiltAngle, 0, 0));
    } else {
        const float t = 5.0f * Time::deltaTime();
        transform().SetRotation(Quat::Slerp(transform().rotation(), target->rotation(), t));
        if (pivot) pivot->SetLocalRotation(Quat::Slerp(pivot->localRotation(), pivotStart_, t));
        lookAngle = target->eulerAngles().y;
        tiltAngle = 0;
    }

    transform().SetPosition(
        Vec3::Lerp(transform().position(), target->position(), Mathf::Clamp01(settings.moveSpeed * delta)));
}
