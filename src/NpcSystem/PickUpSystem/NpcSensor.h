#pragma once
// A carrier's trigger volume that notices free pickups nearby and reports each one once.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"

class PickUp;

class NpcSensor : public platform::Behaviour {
  public:
    bool isActive = false;
    platform::Notifier<> onPickUpFound;
    std::vector<platform::Ref<PickUp>> pickUpList;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void ActivateSensor();
    void RemovePickUp(PickUp& pickUp);
    bool Lists(const PickUp& pickUp) const;
    // Drops entries that are gone, taken, delivered or chosen by a bot (a switched-off collider sends
    // no exit, so the list can hold such stale entries).
    void PruneTaken();
};
