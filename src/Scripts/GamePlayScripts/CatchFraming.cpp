/*
 * Puts a catcher to the left or right of the child as the camera sees it, then turns it to face
 * the child. SpotBeside is pure geometry; StandBeside feeds it the main camera's right axis and
 * applies the result to the nav agent or, failing that, to the transform.
 */
#include "Scripts/GamePlayScripts/CatchFraming.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/nav/NavMeshAgent.h"

using namespace platform;

Vector3 CatchFraming::SpotBeside(const Vector3& child, const Vector3& catcher, const Vector3& cameraRight,
                                 float distance) {
    Vector3 right(cameraRight.x, 0, cameraRight.z);
    // A right axis that points almost straight up or down has no usable ground direction to
    // normalize, so the world's right replaces it.
    if (Vec3::SqrMagnitude(right) < 1e-6f) right = Vec3::right;
    right = Vec3::Normalized(right);
    const Vector3 off = catcher - child;
    // The sign of the dot product keeps the catcher on the side it came from. With right (1, 0,
    // 0), the child at x 5 and the catcher at x 3, it is -2, so a distance of 1.5 gives x 3.5; a
    // tie goes to the right.
    const float side = off.x * right.x + off.z * right.z < 0 ? -1.0f : 1.0f;
    return Vector3(child.x, catcher.y, child.z) + right * (side * distance);
}

void CatchFraming::StandBeside(Transform& catcher, const Transform& child, NavMeshAgent* agent,
                               float distance) {
    const Vector3 target = child.position();
    if (Camera* camera = Camera::main()) {
        const Vector3 spot =
            SpotBeside(target, catcher.position(), camera->transform().rotation() * Vec3::right, distance);
        if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
            // Drops the old path first, so the agent doesn't set off from the new spot toward its
            // previous destination.
            agent->ResetPath();
            agent->Warp(spot);  // the nearest point of its own areas (an alligator stays in its water)
        } else {
            catcher.SetPosition(spot);
        }
    }
    // Measured after the move, because the warp may land away from the requested spot. Without a
    // main camera the catcher stays where it is and is only turned.
    Vector3 look = target - catcher.position();
    look.y = 0;
    // Directly above or below the child there is no horizontal direction to face, so the rotation
    // is kept.
    if (Vec3::SqrMagnitude(look) > 1e-6f) catcher.SetRotation(Quat::LookRotation(look));
}
