#pragma once
// A second way for the child to pick up: through a pickup sensor of the kind the bots use, one pickup per
// report.
#include "platform/core/Behaviour.h"

class NpcSensor;
class NpcPickUpHolder;

class PlayerPickUpHandler : public platform::Behaviour {
  public:
    platform::Ref<NpcSensor> sensor;
    platform::Ref<NpcPickUpHolder> pickUpHolder;

    void Start() override;
    void OnDestroy() override;
    void OnPickFound();
};
