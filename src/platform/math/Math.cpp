/*
 * Implements the scalar, vector and quaternion helpers on top of glm, as functions whose only
 * carried state is the velocity that SmoothDamp callers pass back in. The vector and rotation code
 * builds on the scalar helpers for clamping and stepping, and the static Quaternion makers forward
 * to their Quat namesakes, so both spellings give the same result. Several functions test for zero
 * vectors or parallel directions with small thresholds before they divide or normalize.
 */
#include "platform/math/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace Mathf {

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Lands exactly on target once it is within maxDelta, so repeated calls settle without jitter: 2
// towards 10 by 3 gives 5, 8, then 10. A negative maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// velocity carries the motion from call to call, so the caller keeps one variable per damped value
// and passes it back unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Critically damped spring (the game-programming gems approximation).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x with a polynomial that stays positive for x >= 0, so large time steps
    // decay instead of blowing up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap to maxSpeed * smoothTime limits the speed; target is then moved to match
    // the shortened gap, and originalTo keeps the real goal for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when output has passed the goal. It then snaps to originalTo, which makes
    // velocity 0; the deltaTime test avoids 0 / 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Uses floor rather than fmod so negative t wraps upwards: Repeat(-30, 360) is -30 + 360 = 330.
// The clamp catches rounding at the ends. length must be positive.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed turn, in (-180, 180]: 350 to 10 gives Repeat(-340, 360) = 20, and 10 to 350
// gives 340 - 360 = -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta takes the short way round: 350 towards 10 by 5 aims at 370 and
    // gives 355, so results can lie outside 0..360.
    return MoveTowards(current, current + delta, maxDelta);
}

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace Mathf

namespace Vec3 {

float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float dist = glm::length(to);
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + to / dist * maxDistanceDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength ? v / len * maxLength : v;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = SqrMagnitude(onNormal);
    // Dividing by the squared length lets onNormal have any length. A zero normal gives a zero
    // projection, so ProjectOnPlane then returns v unchanged.
    return sq < Mathf::Epsilon ? Vector3(0) : onNormal * glm::dot(v, onNormal) / sq;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    const float curLen = Magnitude(current), tgtLen = Magnitude(target);
    if (curLen < 1e-6f || tgtLen < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 a = current / curLen, b = target / tgtLen;
    const float angle = std::acos(Mathf::Clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float len = Mathf::MoveTowards(curLen, tgtLen, maxMagnitudeDelta);
    if (angle < 1e-6f) return b * len;
    const float t = std::min(1.0f, maxRadiansDelta / angle);
    Vector3 axis = glm::cross(a, b);
    // Opposite directions have no usable cross product to turn about, so any perpendicular axis
    // will do; right is swapped for up when a lies nearly along x.
    if (glm::length(axis) < 1e-6f) axis = std::fabs(a.x) < 0.9f ? glm::cross(a, right) : glm::cross(a, up);
    const glm::quat q = glm::angleAxis(angle * t, glm::normalize(axis));
    return (q * a) * len;
}

}  // namespace Vec3

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    // glm() selects glm's own product; a plain a * b would call this operator again without end.
    return Quaternion(a.glm() * b.glm());
}
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    return q.glm() * v;
}
Quaternion& operator*=(Quaternion& a, const Quaternion& b) {
    return a = a * b;
}
bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.glm() == b.glm();
}
bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return Quat::Euler(x, y, z);
}
Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Quat::Euler(degrees);
}
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    return Quat::AngleAxis(degrees, axis);
}
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    return Quat::LookRotation(forward, up);
}
Vector3 Quaternion::eulerAngles() const {
    return Quat::EulerAngles(*this);
}

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return Quaternion(glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis)));
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts on a vector first. EulerAngles takes apart exactly this order, so
    // change the two together.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: r12 = -sin(x).
    const float sx = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near +-90 degrees, y and z turn about the same axis and only their combination is
        // known, so y takes it all: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Keeps a tiny negative angle from reading as almost 360: -0.0001 becomes 359.9999, then
        // 0.
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec3::Normalized(forward);
    if (glm::length(f) < 0.5f) return identity;
    Vector3 r = glm::cross(up, f);
    // An up parallel to forward (or zero) leaves no sideways direction, so a world axis clearly
    // not parallel to f replaces it.
    if (glm::length(r) < 1e-5f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return Quaternion(glm::normalize(glm::quat_cast(glm::mat3(r, u, f))));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return Quaternion(glm::rotation(Vec3::Normalized(from), Vec3::Normalized(to)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion(glm::normalize(glm::slerp(a.glm(), b.glm(), Mathf::Clamp01(t))));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative blends along the
    // shorter arc.
    const glm::quat bb = glm::dot(a.glm(), b.glm()) < 0 ? -b.glm() : b.glm();
    return Quaternion(glm::normalize(a.glm() * (1 - t) + bb * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the 2. Angles below about 0.16
    // degrees count as 0, and RotateTowards then jumps straight to its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return Quaternion(glm::inverse(q.glm()));
}

}  // namespace Quat

}  // namespace platform
