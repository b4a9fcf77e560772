// Must not compile: v * q reads as a rotation by the inverse; only q * v rotates.
#include "platform/math/Math.h"

platform::Vector3 Rotated(const platform::Vector3& v, const platform::Quaternion& q) {
    return v * q;
}
