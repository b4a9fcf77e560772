// The child's arrow look faces the camera and points where its aim falls on the screen: ahead reads as
// up, behind as down, the sides as left and right, for a camera behind and above the child.
#include <gtest/gtest.h>

#include "Scripts/Player/ArrowPointer.h"
#include "platform/math/Math.h"

using namespace platform;

namespace {

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TEST(ArrowPointerLook, FacesTheCameraAndPointsTheWayOnScreen) {
    const Vector3 cameraForward = Vec3::Normalized(Vector3(0, -0.35f, 1));
    const Vector3 screenUp = Vec3::Normalized(Vec3::ProjectOnPlane(Vec3::up, cameraForward));
    const Vector3 screenRight = Vec3::right;
    struct Case {
        const char* name;
        Vector3 aim;
        Vector3 onScreen;
        float atLeast;  // the diagonal leans toward the side: "ahead" is foreshortened on screen
    } cases[] = {
        {"ahead", Vec3::forward, screenUp, 0.99f},
        {"behind", -Vec3::forward, -screenUp, 0.99f},
        {"right", Vec3::right, screenRight, 0.99f},
        {"left", -Vec3::right, -screenRight, 0.99f},
        {"ahead and right", Vec3::Normalized(Vector3(1, 0, 1)), Vec3::Normalized(screenUp + screenRight),
         0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = ArrowPointer::FacingRotation(c.aim, cameraForward);
        EXPECT_GT(Dot(q * Vec3::forward, cameraForward), 0.999f) << "its face toward the camera";
        EXPECT_GT(Dot(q * Vec3::up, c.onScreen), c.atLeast) << "its tip the way on screen";
    }
    // Aimed straight along the view (a camera looking level at a target dead ahead): still up.
    const Quaternion level = ArrowPointer::FacingRotation(Vec3::forward, Vec3::forward);
    EXPECT_GT(Dot(level * Vec3::up, Vec3::up), 0.999f);
}

}  // namespace
