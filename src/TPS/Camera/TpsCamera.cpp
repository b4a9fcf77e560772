/*
 * Moves the camera rig in fixed steps: this object carries position and yaw, the pivot carries
 * height and pitch, and the camera's local offset carries the distance. FixedTick turns and places
 * the rig first, then AvoidWalls measures the free room with ClearDistance and sets the offset.
 * Start must have run, as it records the starting pivot rotation and camera depth.
 */
#include "TPS/Camera/TpsCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

using namespace platform;

void TpsCamera::Start() {
    if (pivot) pivotStart_ = pivot->rotation();
    if (cameraTransform) wantedZ_ = cameraTransform->localPosition().z;
    initialised_ = true;
}

void TpsCamera::FixedUpdate() {
    FixedTick(Time::fixedDeltaTime());
}

void TpsCamera::FixedTick(float delta) {
    if (!initialised_ || !target) return;
    // The elapsed time is itself the blend factor: a step of 0.02 s closes 2% of the remaining
    // gap.
    const float follow = Mathf::Clamp01(delta);
    if (pivot) {
        const Vector3 p = pivot->localPosition();
        pivot->SetLocalPosition(Vec3::Lerp(p, Vector3(settings.normalX, settings.normalY, p.z), follow));
    }
    // Kept apart from the camera's local z, which AvoidWalls overwrites; easing from that would
    // let a wall change the wanted distance.
    wantedZ_ = Mathf::Lerp(wantedZ_, settings.normalZ, follow);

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
        // Clamping the stored angle stops it building up past a limit: at 34 with smoothY_ at -0.5
        // and a rate of 8, 38 becomes 35.
        tiltAngle =
            Mathf::Clamp(tiltAngle - smoothY_ * settings.xRotateSpeed, settings.minAngle, settings.maxAngle);
        if (pivot) pivot->SetLocalRotation(Quat::Euler(tiltAngle, 0, 0));
    } else {
        const float t = 5.0f * Time::deltaTime();
        transform().SetRotation(Quat::Slerp(transform().rotation(), target->rotation(), t));
        if (pivot) pivot->SetLocalRotation(Quat::Slerp(pivot->localRotation(), pivotStart_, t));
        // Keeps the angles current while look input is off, so turning use on continues from the
        // target's heading and not from an old angle.
        lookAngle = target->eulerAngles().y;
        tiltAngle = 0;
    }

    transform().SetPosition(
        Vec3::Lerp(transform().position(), target->position(), Mathf::Clamp01(settings.moveSpeed * delta)));
    // Comes after the move, so that walls are measured from the rig's new place.
    AvoidWalls(delta);
}

void TpsCamera::AvoidWalls(float delta) {
    if (!cameraTransform) return;
    Vector3 local = cameraTransform->localPosition();
    local.z = wantedZ_;
    const float wanted = Vec3::Magnitude(local);
    Transform* frame = cameraTransform->parent();
    // Without a parent or a real offset there is no ray to cast, and the division by wanted below
    // needs a length above zero.
    if (!frame || wanted < 1e-4f) {
        cameraTransform->SetLocalPosition(local);
        currentDistance_ = wanted;
        return;
    }
    const Vector3 origin = frame->position();
    const Vector3 spot = frame->TransformPoint(local);
    const Vector3 dir = Vec3::Normalized(spot - origin);
    // The ray runs one radius further and the radius is then taken off: with wanted 3 and radius
    // 0.25, a hit at 2 gives 1.75 and no hit gives 3. The lower bound is capped at wanted so the
    // range cannot turn over.
    const float clear =
        Mathf::Clamp(ClearDistance(origin, dir, wanted + settings.collisionRadius) - settings.collisionRadius,
                     std::min(settings.minDistance, wanted), wanted);
    // In at once (a wall must never be seen from inside), out smoothly.
    if (currentDistance_ < 0 || clear <= currentDistance_)
        currentDistance_ = clear;
    else
        currentDistance_ = std::min(clear, currentDistance_ + settings.returnSpeed * delta);
    // Scaling the whole offset keeps the camera on the line that was tested.
    cameraTransform->SetLocalPosition(local * (currentDistance_ / wanted));
}

// Approximates a swept sphere with five parallel rays, one in the centre and four at the rim.
// Returns maxDistance when nothing blocks.
float TpsCamera::ClearDistance(const Vector3& origin, const Vector3& dir, float maxDistance) const {
    // Two axes across the ray for the rim rays.
    const Vector3 helper = std::abs(dir.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    // helper must not lie along dir, or the cross product would vanish; a steep ray therefore uses
    // the X axis.
    const Vector3 side = Vec3::Normalized(glm::cross(dir, helper));
    const Vector3 up = glm::cross(side, dir);
    const float r = settings.collisionRadius;
    const Vector3 offsets[] = {Vector3(0), side * r, side * -r, up * r, up * -r};
    float nearest = maxDistance;
    for (const Vector3& offset : offsets) {
        // All hits are needed, since a wall may stand behind the player's own body. Each ray
        // reaches only as far as the nearest block so far.
        const auto hits = Physics::RaycastAll(origin + offset, dir, nearest, Physics::DefaultRaycastLayers,
                                              QueryTriggerInteraction::Ignore);
        for (const RaycastHit& hit : hits) {
            if (!hit.collider || hit.distance >= nearest) continue;
            // The player's own body (and what it carries) never pushes the camera.
            if (target && hit.collider->transform().IsChildOf(*target)) continue;
            nearest = hit.distance;
        }
    }
    return nearest;
}
