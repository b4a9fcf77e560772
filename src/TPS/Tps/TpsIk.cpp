/*
 * Each animation pass casts a ray down from both foot bones, turns the hits into foot goals, and
 * aims the head at lookAtThis when it is near. Start must find the bones first; without an
 * Animator both passes return early. The targets are kept between passes, so a foot whose ray
 * misses holds its last goal.
 */
#include "TPS/Tps/TpsIk.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

using namespace platform;

void TpsIk::Start() {
    if (!anim) anim = GetComponent<Animator>();
    if (!anim) return;
    leftFoot_ = anim->GetBoneTransform(HumanBodyBones::LeftFoot);
    rightFoot_ = anim->GetBoneTransform(HumanBodyBones::RightFoot);
    // Starting at the bones' own positions gives a first pass whose ray misses a goal at the foot,
    // not at the world origin.
    if (leftFoot_) leftTarget_ = leftFoot_->position();
    if (rightFoot_) rightTarget_ = rightFoot_->position();
}

// Feet are planted on solid ground only: trigger volumes (water, pickups, vision) are not floors.
void TpsIk::PlaceFoot(Transform* bone, Vector3& target, Quaternion& rotation) {
    if (!bone) return;
    RaycastHit hit;
    // Starting 0.3 above the bone still finds a floor the foot has sunk slightly into; the ray
    // ends 2.7 below the bone.
    if (Physics::Raycast(bone->position() + Vec3::up * 0.3f, Vec3::down, hit, 3.0f, Physics::AllLayers,
                         QueryTriggerInteraction::Ignore)) {
        target = hit.point;
        rotation = Quat::FromToRotation(Vec3::up, hit.normal) * Quat::LookRotation(transform().forward());
    }
}

void TpsIk::OnAnimatorIK(int /*layerIndex*/) {
    if (!anim) return;
    PlaceFoot(leftFoot_.get(), leftTarget_, leftRotation_);
    PlaceFoot(rightFoot_.get(), rightTarget_, rightRotation_);
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        anim->SetIKPositionWeight(goal, 1);
        anim->SetIKRotationWeight(goal, 1);
    }
    anim->SetIKPosition(AvatarIKGoal::LeftFoot, leftTarget_);
    anim->SetIKRotation(AvatarIKGoal::LeftFoot, leftRotation_);
    anim->SetIKPosition(AvatarIKGoal::RightFoot, rightTarget_);
    anim->SetIKRotation(AvatarIKGoal::RightFoot, rightRotation_);

    if (lookAtThis) {
        const Vector3 point = lookAtThis->position();
        Transform* head = anim->GetBoneTransform(HumanBodyBones::Head);
        const float d = Vec3::Distance(head ? head->position() : transform().position(), point);
        anim->SetLookAtPosition(point);
        // Both weights fade with distance: at 1.5 units they are 0.5 and 0, at 0.5 units 1 and
        // 0.5, and from 2 units on both are 0.
        anim->SetLookAtWeight(Mathf::Clamp01(2.0f - d), Mathf::Clamp01(1.0f - d));
    }
}
