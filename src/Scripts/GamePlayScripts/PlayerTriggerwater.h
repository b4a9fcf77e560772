#pragma once
// Tells the world whether the child stands in water (volumes tagged "Water"): an event every physics step
// inside one, and one when the child leaves.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"

class PlayerTriggerwater : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onPlayerTriggerWater;
    static inline platform::StaticEvent onPlayerTriggerWaterExit;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    void InWater();
    // The child's solid collider and its sensor both overlap the water: one event per physics step.
    float lastStepTime_ = -1.0f;
};
