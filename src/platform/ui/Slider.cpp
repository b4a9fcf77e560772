/*
 * Stores a number and reads it back through Clamp, so a range changed later takes effect at the
 * next read.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (!(v >= lo)) v = lo;  // also catches NaN
    if (v > hi) v = hi;
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::SetValue(float v) {
    // Compares with the clamped reading: if 5 is stored and maxValue drops to 3, setting 3
    // notifies nobody.
    const float before = value();
    value_ = Clamp(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace platform
