// The exact shape tests behind trigger overlaps and queries: touching, containment and near misses of
// every shape pair, scaled placement, and rays that start inside.
#include "platform/physics/detail/ShapeGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::detail;

// The size is the full edge length, which PlaceShape halves into extents. Unit scale keeps the
// numbers in the cases equal to world units.
WorldShape MakeBox(Vector3 c, Vector3 size, Quaternion r = Quat::identity) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    return PlaceShape(d, c, r, Vector3(1));
}
WorldShape MakeSphere(Vector3 c, float radius) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    return PlaceShape(d, c, Quat::identity, Vector3(1));
}
// The height includes both round caps and runs along the local y axis: radius 0.5 and height 2
// leave a core segment of half length 0.5.
WorldShape MakeCapsule(Vector3 c, float radius, float height, Quaternion r = Quat::identity) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    return PlaceShape(d, c, r, Vector3(1));
}

struct OverlapCase {
    const char* what;
    WorldShape a, b;
    bool overlaps;
};

TEST(ShapeGeometry, OverlapOfEveryShapePairIncludingContainmentAndNearMisses) {
    // Turned by 45 degrees, a unit box reaches 0.707 along x instead of 0.5. Together with the
    // other box's 0.5 that makes 1.207, so centres 1.15 apart overlap and centres 1.25 apart do
    // not.
    const Quaternion turned = Quat::Euler(0, 45, 0);
    // Other near cases work the same way. The sphere off the corner is sqrt(3 * 0.5^2) = 0.866
    // away with a radius of 0.8, so it misses. The lying capsule's axis is sqrt(0.3^2 + 0.3^2) =
    // 0.424 from the box edge with a radius of 0.5, so it overlaps.
    const OverlapCase cases[] = {
        {"small box deep inside a big box", MakeBox({0, 0, 0}, {10, 10, 10}), MakeBox({1, 1, 1}, {1, 1, 1}),
         true},
        {"boxes side by side with a gap", MakeBox({0, 0, 0}, {1, 1, 1}), MakeBox({1.01f, 0, 0}, {1, 1, 1}),
         false},
        {"turned box reaching over with its corner", MakeBox({0, 0, 0}, {1, 1, 1}),
         MakeBox({1.15f, 0, 0}, {1, 1, 1}, turned), true},
        {"turned box whose corner stops short", MakeBox({0, 0, 0}, {1, 1, 1}),
         MakeBox({1.25f, 0, 0}, {1, 1, 1}, turned), false},
        {"aabbs overlap but boxes do not (edge axis)", MakeBox({0, 0, 0}, {1, 1, 1}, Quat::Euler(45, 0, 45)),
         MakeBox({1.05f, 1.05f, 0}, {1, 1, 1}), false},
        {"sphere inside a box", MakeBox({0, 0, 0}, {4, 4, 4}), MakeSphere({0.5f, 0, 0}, 0.2f), true},
        {"sphere off a box corner", MakeBox({0, 0, 0}, {2, 2, 2}), MakeSphere({1.5f, 1.5f, 1.5f}, 0.8f),
         false},
        {"sphere touching a box face", MakeBox({0, 0, 0}, {2, 2, 2}), MakeSphere({1.49f, 0, 0}, 0.5f), true},
        {"spheres just apart", MakeSphere({0, 0, 0}, 1), MakeSphere({2.01f, 0, 0}, 1), false},
        {"capsule standing in a water box", MakeBox({0, 0, 0}, {20, 2, 20}),
         MakeCapsule({3, 0.5f, 3}, 0.3f, 1.8f), true},
        {"capsule above a box", MakeBox({0, 0, 0}, {2, 2, 2}), MakeCapsule({0, 2.05f, 0}, 0.5f, 2), false},
        {"lying capsule with its middle in a box edge", MakeBox({0, 0, 0}, {2, 2, 2}),
         MakeCapsule({0, 1.3f, 1.3f}, 0.5f, 6, Quat::Euler(0, 0, 90)), true},
        {"capsules crossing", MakeCapsule({0, 0, 0}, 0.2f, 3),
         MakeCapsule({0, 0, 0}, 0.2f, 3, Quat::Euler(90, 0, 0)), true},
        {"parallel capsules apart", MakeCapsule({0, 0, 0}, 0.5f, 2), MakeCapsule({1.01f, 0, 0}, 0.5f, 2),
         false},
        {"capsule cap touching a sphere", MakeCapsule({0, 0, 0}, 0.5f, 2), MakeSphere({0, 1.45f, 0}, 0.5f),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
        // The answer must not depend on argument order; for mixed pairs this also swaps which
        // shape type comes first.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
    }
}

TEST(ShapeGeometry, ScalePlacesDimensionsTheWayGameContentExpects) {
    ShapeDesc box;
    box.type = ShapeType::Box;
    box.size = {1, 2, 1};
    box.center = {0, 1, 0};
    // Each half extent is size times scale, halved, with the sign dropped: the mirrored z axis
    // gives 1 * 1 / 2 = 0.5, not a negative extent.
    const WorldShape b = PlaceShape(box, {0, 0, 0}, Quat::identity, {2, 3, -1});
    EXPECT_FLOAT_EQ(b.halfExtents.x, 1.0f);
    EXPECT_FLOAT_EQ(b.halfExtents.y, 3.0f);
    EXPECT_FLOAT_EQ(b.halfExtents.z, 0.5f);
    EXPECT_FLOAT_EQ(b.center.y, 3.0f);  // the centre offset scales too

    ShapeDesc sphere;
    sphere.type = ShapeType::Sphere;
    sphere.radius = 0.5f;
    // A sphere stays round under uneven scale by taking the largest axis: 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(PlaceShape(sphere, {}, Quat::identity, {1, 4, 2}).radius, 2.0f);

    ShapeDesc capsule;
    capsule.type = ShapeType::Capsule;
    capsule.radius = 0.5f;
    capsule.height = 2;
    // The height follows the y scale alone, while the radius ignores y.
    const WorldShape c = PlaceShape(capsule, {}, Quat::identity, {3, 2, 1});
    EXPECT_FLOAT_EQ(c.radius, 1.5f);       // larger of x and z
    EXPECT_FLOAT_EQ(c.halfSegment, 0.5f);  // height 4 minus two radii of 1.5, halved
}

TEST(ShapeGeometry, RaysHitTheSurfaceExactlyAndIgnoreShapesTheyStartIn) {
    // RayTest fills in distance, normal and point; they are read below just after a call that
    // returned true.
    float d;
    Vector3 n, p;
    const WorldShape floor = MakeBox({0, -0.5f, 0}, {10, 1, 10});
    ASSERT_TRUE(RayTest(floor, {1, 0.2f, 1}, Vec3::down, 1.6f, d, n, p));
    EXPECT_FLOAT_EQ(d, 0.2f);
    // The comparison has no tolerance, so the point's y must come out as exactly 0, without
    // rounding left over from 0.2 - 0.2.
    EXPECT_EQ(p, Vector3(1, 0, 1));  // exactly on the face
    EXPECT_FLOAT_EQ(n.y, 1.0f);
    EXPECT_FALSE(RayTest(floor, {1, 0.2f, 1}, Vec3::down, 0.1f, d, n, p));  // too short
    // The ray would leave through the bottom at y = -1, well within its length, yet an exit face
    // does not count as a hit.
    EXPECT_FALSE(RayTest(floor, {1, -0.2f, 1}, Vec3::down, 5, d, n, p));    // starts inside

    // This capsule stands on y = 0 and ends at y = 2, with its lower cap centred at y = 0.5.
    const WorldShape body = MakeCapsule({0, 1, 0}, 0.5f, 2);
    // The origin is 0.3 from the lower cap's centre, inside its radius of 0.5.
    EXPECT_FALSE(RayTest(body, {0, 0.2f, 0}, Vec3::down, 1.6f, d, n, p));  // a probe from inside a body
    // The side facing the ray is at x = -0.5, so the distance is 3 - 0.5 = 2.5 and the normal
    // points back towards the origin.
    ASSERT_TRUE(RayTest(body, {-3, 1, 0}, Vec3::right, 10, d, n, p));
    EXPECT_NEAR(d, 2.5f, 1e-5f);
    EXPECT_NEAR(n.x, -1.0f, 1e-5f);
    ASSERT_TRUE(RayTest(body, {0, 5, 0}, Vec3::down, 10, d, n, p));  // onto the upper cap
    EXPECT_NEAR(d, 3.0f, 1e-5f);
    EXPECT_NEAR(n.y, 1.0f, 1e-5f);

    const WorldShape ball = MakeSphere({0, 0, 5}, 1);
    ASSERT_TRUE(RayTest(ball, {0, 0, 0}, Vec3::forward, 10, d, n, p));
    EXPECT_NEAR(d, 4.0f, 1e-5f);
    // The ball lies behind this ray, and a crossing at negative distance must not be reported.
    EXPECT_FALSE(RayTest(ball, {0, 0, 0}, Vec3::back, 10, d, n, p));
}

TEST(ShapeGeometry, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    const WorldShape box = MakeBox({0, 0, 0}, {2, 2, 2});
    // Each axis is clamped to the box on its own: x goes from 5 to 1, while y = 0.5 is already in
    // range and stays.
    EXPECT_EQ(ClosestPoint(box, {5, 0.5f, 0}), Vector3(1, 0.5f, 0));
    EXPECT_EQ(ClosestPoint(box, {0.2f, 0.1f, 0}), Vector3(0.2f, 0.1f, 0));
    const WorldShape capsule = MakeCapsule({0, 0, 0}, 0.5f, 3);
    // The top of the capsule is its core end at y = 1 plus the radius of 0.5.
    const Vector3 p = ClosestPoint(capsule, {0, 10, 0});
    EXPECT_NEAR(p.y, 1.5f, 1e-5f);
}

}  // namespace
