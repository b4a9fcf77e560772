#pragma once
// Keeps each slice's label over its wedge while the wheel turns: the labels sit on an unturned layer over
// the wheel, and each frame each is placed at its slice's middle angle less the wheel's turn.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

class SpinWheelLabels : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> wheel;
    std::vector<platform::Ref<platform::RectTransform>> labels;  // label k names slice k + 1
    float radius = 260;

    void Start() override;
    void LateUpdate() override;

    // Where label k sits when the wheel is turned by turnDegrees (anticlockwise).
    static platform::Vector2 PlaceFor(int k, float turnDegrees, float radius);
};
