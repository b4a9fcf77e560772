#pragma once
// A 3D arrow beside the child that turns toward the first free pickup of its list, or toward the submit
// point once none is left.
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

    void FindPickUps();
    void UpdateArrow();
    // What the arrow aims at this frame, or null (nothing left and no submit point).
    platform::Transform* CurrentTarget() const { return target_.get(); }

  private:
    void Aim(platform::Transform& target);
    platform::Tween turn_;
    platform::Ref<platform::Transform> target_;
};
