#pragma once
// Vectors, quaternions and the usual float helpers, on glm. Conventions: Y up, +Z forward, +X right;
// angles in degrees at this API; Euler angles apply Z, then X, then Y.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
class Quaternion;
using Matrix4x4 = glm::mat4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero, as game programmers expect
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
int RoundToInt(float value);  // halves go to the even neighbour
int FloorToInt(float value);
int CeilToInt(float value);
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero for a (near) zero vector
float Distance(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = Mathf::Infinity);
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
}  // namespace Vec3

// A rotation. Made with Quaternion::identity, Euler, AngleAxis or LookRotation (or the same Quat::
// functions); there is no (w, x, y, z) constructor to misread, and a vector is rotated only as q * v
// (v * q does not compile). glm interop is explicit: Quaternion(glmQuat) to come in, .glm() to go out.
class Quaternion : public glm::quat {
  public:
    constexpr Quaternion() : glm::quat(1, 0, 0, 0) {}
    constexpr explicit Quaternion(const glm::quat& q) : glm::quat(q) {}
    // Raw components, named in the order they are taken (a library's quaternion coming in).
    static constexpr Quaternion FromXYZW(float x, float y, float z, float w) {
        return Quaternion(glm::quat(w, x, y, z));
    }

    static const Quaternion identity;
    // Degrees; Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);

    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Quaternion(glm::normalize(glm())); }
    const glm::quat& glm() const { return *this; }
};

inline constexpr Quaternion Quaternion::identity{};

// Rotation a, then b applied in a's frame (b first, then a, on a vector).
Quaternion operator*(const Quaternion& a, const Quaternion& b);
// Rotates v by q.
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Refused: glm reads v * q as a rotation by the inverse. Write q * v (or Quat::Inverse(q) * v).
Vector3 operator*(const Vector3& v, const Quaternion& q) = delete;
Quaternion& operator*=(Quaternion& a, const Quaternion& b);
bool operator==(const Quaternion& a, const Quaternion& b);
bool operator!=(const Quaternion& a, const Quaternion& b);

namespace Quat {
inline constexpr Quaternion identity{};

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z faces forward and whose +Y is as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // t clamped, normalised
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
Quaternion Inverse(const Quaternion& q);
}  // namespace Quat

}  // namespace platform
