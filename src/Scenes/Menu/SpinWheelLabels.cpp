#include "Scenes/Menu/SpinWheelLabels.h"

#include <cmath>

using platform::Vector2;

Vector2 SpinWheelLabels::PlaceFor(int k, float turnDegrees, float radius) {
    // Slice k is drawn clockwise from the top over [45k, 45(k+1)); a wheel turned by z degrees
    // anticlockwise carries its middle to 22.5 + 45k - z degrees clockwise from the top.
    const float clockwise = (22.5f + 45.0f * static_cast<float>(k) - turnDegrees) * 3.14159265f / 180.0f;
    return {radius * std::sin(clockwise), radius * std::cos(clockwise)};
}

void SpinWheelLabels::Start() {
    LateUpdate();
}

void SpinWheelLabels::LateUpdate() {
    const float turn = wheel ? wheel->localEulerAngles().z : 0.0f;
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (labels[k]) labels[k]->anchoredPosition = PlaceFor(static_cast<int>(k), turn, radius);
}
