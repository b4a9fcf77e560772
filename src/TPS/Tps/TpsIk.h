#pragma once
// Plants the model's feet on the ground by inverse kinematics and turns the head toward a nearby point.
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class TpsIk : public platform::Behaviour {
  public:
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Transform> lookAtThis;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    const platform::Vector3& leftFootTarget() const { return leftTarget_; }
    const platform::Vector3& rightFootTarget() const { return rightTarget_; }

  private:
    void PlaceFoot(platform::Transform* bone, platform::Vector3& target, platform::Quaternion& rotation);

    platform::Ref<platform::Transform> leftFoot_, rightFoot_;
    platform::Vector3 leftTarget_{0}, rightTarget_{0};
    platform::Quaternion leftRotation_ = platform::Quat::identity, rightRotation_ = platform::Quat::identity;
};
