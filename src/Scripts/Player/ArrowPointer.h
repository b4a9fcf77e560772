#pragma once
// A 3D arrow beside the child that turns toward the first free pickup of its list, or toward the submit
// point once none is left. Its look is a flat arrow hovering over the child, turned each frame to face the
// camera and to point where the arrow's direction falls on the screen: seen from behind, "ahead" reads as
// an arrow pointing up, "behind" as one pointing down, the sides as left and right.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

class PickUp;
class PickUpCollector;

class ArrowPointer : public platform::Behaviour {
  public:
    std::vector<platform::Ref<PickUp>> pickupList;
    platform::Ref<PickUpCollector> pickUpCollector;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The flat arrow (drawn in its own XY plane, pointing +Y); null: no look to turn.
    platform::Ref<platform::Transform> look;
    float lookSide =
        0.75f;  // how far right of the child (as the camera sees it) the look hovers, clear of its stack

    void FindPickUps();
    void UpdateArrow();
    // What the arrow aims at this frame, or null (nothing left and no submit point).
    platform::Transform* CurrentTarget() const { return target_.get(); }
    // The look's rotation for an aim direction seen by a camera looking along cameraForward.
    static platform::Quaternion FacingRotation(const platform::Vector3& aim,
                                               const platform::Vector3& cameraForward);

  private:
    void Aim(platform::Transform& target);
    platform::Tween turn_;
    platform::Ref<platform::Transform> target_;
};
