#pragma once
// The anchor on a carrier (the child or a bot) that holds the pickups it carries, in pick-up order.
#include <vector>

#include "platform/core/Behaviour.h"

class PickUp;

class NpcPickUpHolder : public platform::Behaviour {
  public:
    std::vector<platform::Ref<PickUp>> pickUps;

    void HoldPickUp(PickUp& pickUp);
    // Drops every carried pickup where it is, free to take again; returns how many were dropped.
    int DropAll();
    bool Holds(const PickUp& pickUp) const;
    // Forgets entries whose pickup is gone.
    void Prune();
};
