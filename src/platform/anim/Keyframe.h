#pragma once
// One key of an AnimationCurve: a value at a time, with the slopes into and out of it. A key made
// from time and value alone gets smooth automatic slopes from its neighbours.
namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool autoTangents = true;

    Keyframe() = default;
    Keyframe(float keyTime, float keyValue) : time(keyTime), value(keyValue) {}
    Keyframe(float keyTime, float keyValue, float in, float out)
        : time(keyTime), value(keyValue), inTangent(in), outTangent(out), autoTangents(false) {}
};

}  // namespace platform
