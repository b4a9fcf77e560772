/*
 * Keeps keys sorted by time and turns a time into a value. The key-list constructor, and the
 * factories through it, add keys with AddKey, which holds one key per time and refreshes the
 * automatic slopes, so Evaluate finds ordered keys with their tangents ready. Evaluate first wraps
 * or clamps a time outside the key range, then finds the keys on either side and blends them by
 * the interpolation mode.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, CurveInterpolation mode)
    : interpolation(mode) {
    for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; in that case the second key also replaces the first,
    // leaving one key with value v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve c({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)},
                     CurveInterpolation::Linear);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)}, CurveInterpolation::Smooth);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value, 0, 0), Keyframe(t1, value, 0, 0)},
                          CurveInterpolation::Constant);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps the times strictly ascending, which the binary searches
    // here and in Evaluate depend on.
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        it = keys_.insert(it, key);
    const int index = static_cast<int>(it - keys_.begin());
    // A new key changes its neighbours' slopes too. The pass moves no keys, so index stays right.
    RecomputeAutoTangents();
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
    RecomputeAutoTangents();
}

float AnimationCurve::startTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float AnimationCurve::endTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

// Catmull-Rom slopes inside, flat at the ends: no overshoot past the first and last values.
void AnimationCurve::RecomputeAutoTangents() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        if (!k.autoTangents) continue;
        float slope = 0;
        if (i > 0 && i + 1 < n) {
            // The slope spans both neighbours: with keys (0, 0), (1, 5) and (2, 4) the middle one
            // gets (4 - 0) / 2 = 2.
            const float dt = keys_[i + 1].time - keys_[i - 1].time;
            slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
        }
        k.inTangent = k.outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time, span = end - start;
    if (span > 0) {
        auto wrap = [&](CurveWrap mode) {
            switch (mode) {
                case CurveWrap::Loop:
                    return start + Mathf::Repeat(time - start, span);
                case CurveWrap::PingPong:
                    return start + Mathf::PingPong(time - start, span);
                case CurveWrap::Clamp:
                    break;
            }
            return std::clamp(time, start, end);
        };
        // A time exactly on the first or last key is not wrapped, so a looping curve still gives
        // its last value at endTime().
        if (time < start) time = wrap(preWrapMode);
        if (time > end) time = wrap(postWrapMode);
    }
    if (time <= start) return keys_.front().value;
    if (time >= end) return keys_.back().value;
    // A number that gets past the two returns above lies strictly inside the range, so there is a
    // key on each side of it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float u = (time - a.time) / dt;
    switch (interpolation) {
        case CurveInterpolation::Constant:
            return a.value;
        case CurveInterpolation::Linear:
            return a.value + (b.value - a.value) * u;
        case CurveInterpolation::Smooth:
            break;
    }
    // The slopes are per unit of time while u runs from 0 to 1, hence the factor dt. With flat
    // slopes, u = 0.25 and values 0 and 10, h01 is 0.15625 and the result 1.5625.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
