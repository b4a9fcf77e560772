#pragma once
// Tells its listeners when a body of the wanted tag walks into this object's trigger volume; the ad
// points and the ability boosters listen to it. The tag is the entering collider's own object's, so a
// child whose root collider and sensor both enter is reported once (only the sensor is tagged "Player").
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"
#include "platform/physics/Collider.h"

class TriggerDetection : public platform::Behaviour {
  public:
    platform::Notifier<> onTriggerEnter;
    std::string tagToCompare = "Player";

    void OnTriggerEnter(platform::Collider& other) override;
};
