#pragma once
// The submit point: stacks delivered pickups in a grid of rows and announces each delivery.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Transform.h"

class PickUp;

class PickUpCollector : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onCollectedCans;

    std::vector<platform::Ref<PickUp>> pickUps;
    int objectsPerRow = 5;
    float distanceBetweenObjects = 1.5f;
    int objectIndex = -1;
    platform::Ref<platform::Transform> centerPoint;

    void Start() override;
    // Takes one pickup for good; a pickup already delivered is not counted again.
    void ReceivePickUp(PickUp& pickUp);

  private:
    platform::Vector3 NextGridPosition();
};
