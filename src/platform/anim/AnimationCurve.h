#pragma once
// A float curve over time: keys joined smoothly (cubic Hermite through the keys' slopes), linearly, or
// held (step). Before the first key and after the last the curve clamps, loops or ping-pongs.
#include <initializer_list>
#include <vector>

#include "platform/anim/Keyframe.h"

namespace platform {

enum class CurveInterpolation { Smooth, Linear, Constant };
enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys,
                   CurveInterpolation interpolation = CurveInterpolation::Smooth);

    // A straight line, an ease in and out (flat ends), and a constant.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Inserts in time order (replacing a key at the same time); returns the key's index.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float startTime() const;
    float endTime() const;

    float Evaluate(float time) const;  // 0 for a curve without keys

    CurveInterpolation interpolation = CurveInterpolation::Smooth;
    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

  private:
    void RecomputeAutoTangents();
    std::vector<Keyframe> keys_;
};

}  // namespace platform
