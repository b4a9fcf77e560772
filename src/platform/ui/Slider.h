#pragma once
// A value between minValue and maxValue (loading bars, volume); set by code, drawn by the renderer.
#include "platform/core/Notifier.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Notifier<float> onValueChanged;

    float value() const;
    // Clamped to the range (and rounded with wholeNumbers); notifies when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

  private:
    float Clamp(float v) const;
    float value_ = 0;
};

}  // namespace platform
