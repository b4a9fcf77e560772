#pragma once
// One collectable item. Free (collider on, marker shown) -> maybe assigned to a bot -> picked up (carried)
// -> delivered (stacked at the submit point, for good).
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

class PickUp : public platform::Behaviour {
  public:
    bool isInit = false;
    bool isAssigned = false;   // a bot has chosen it as its target
    bool isPickedUp = false;   // somebody carries it, or it was delivered
    bool isDelivered = false;  // handed to a collector; never free again

    // Free to take: lying on the floor, not carried and not delivered.
    bool IsFree() const { return !isPickedUp && !isDelivered; }

    void Awake() override;

    void PickedUp();
    void PickedUpCancel();
    void ResetPickUp();

  private:
    void FindParts();
    platform::Ref<platform::Collider> collider_;
    platform::Ref<platform::Behaviour> renderer_;
};
