// Rotations as game code builds and applies them: no constructor to misread, one operator order.
#include <gtest/gtest.h>

#include "platform/math/Math.h"

using namespace platform;

namespace {

// Checks rotations by applying them to vectors and comparing the result per component, so most
// tests do not depend on how a quaternion stores its numbers. The tolerance is needed because the
// sines and cosines of angles such as 90 degrees are not exact in float. Exact comparison is kept
// for cases where both sides come from the same values or the same operation.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Quaternion, DefaultAndIdentityLeaveVectorsAlone) {
    const Vector3 v{1, 2, 3};
    ExpectNear(Quaternion() * v, v);
    ExpectNear(Quaternion::identity * v, v);
    ExpectNear(Quat::identity * v, v);
    EXPECT_EQ(Quaternion(), Quaternion::identity);
}

TEST(Quaternion, EulerTurnsTheWayGameCodeReadsIt) {
    struct Case {
        Vector3 degrees, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},  // yaw right: forward becomes right
        {{90, 0, 0}, Vec3::forward, Vec3::down},   // pitch down
        {{0, 0, 90}, Vec3::right, Vec3::up},       // roll left
        {{0, 180, 0}, Vec3::forward, Vec3::back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
        ExpectNear(Quaternion::Euler(c.degrees) * c.in, c.out);
        ExpectNear(Quat::Euler(c.degrees) * c.in, c.out);
        ExpectNear(Quaternion::Euler(c.degrees.x, c.degrees.y, c.degrees.z) * c.in, c.out);
    }
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // Forward is pitched to down, which the yaw leaves alone. In the other order the yaw would
    // give right, which the pitch leaves alone, so a swapped product would fail here.
    ExpectNear((yaw * pitch) * Vec3::forward, yaw * (pitch * Vec3::forward));
    Quaternion q = yaw;
    q *= pitch;
    EXPECT_EQ(q, yaw * pitch);
    ExpectNear(Quat::Inverse(yaw) * (yaw * Vec3::forward), Vec3::forward);
}

TEST(Quaternion, RawComponentsAreTakenInTheOrderNamed) {
    // Half a turn about z, written x, y, z, w.
    const Quaternion q = Quaternion::FromXYZW(0, 0, 1, 0);
    // These two checks pin the component order. The rotation below cannot do it alone, since a
    // half turn about y also takes right to left.
    EXPECT_FLOAT_EQ(q.z, 1.0f);
    EXPECT_FLOAT_EQ(q.w, 0.0f);
    ExpectNear(q * Vec3::right, Vec3::left);
    // glm interop is spelled out both ways.
    const glm::quat g = q.glm();
    EXPECT_EQ(Quaternion(g), q);
}

TEST(Quaternion, LookRotationAndEulerAnglesRoundTrip) {
    ExpectNear(Quaternion::LookRotation(Vec3::right) * Vec3::forward, Vec3::right);
    ExpectNear(Quaternion::AngleAxis(90, Vec3::up) * Vec3::forward, Vec3::right);
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30});
}

}  // namespace
