#pragma once
// Exact geometry of the three collider shapes: placing a collider's shape in the world, ray and sphere
// queries, shape-against-shape overlap (trigger volumes) and closest points. Bullet runs the dynamics;
// queries and triggers use these closed forms, which are exact where Bullet's margins and convex casts
// are approximate (a floor ray must land on the floor, not 0.01 above it).
#include "platform/math/Math.h"

namespace platform::detail {

enum class ShapeType { Box, Sphere, Capsule };

// A collider's shape in its own space, before the transform's scale.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center{0};
    Vector3 size{1};      // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const ShapeDesc&) const = default;
};

// The shape placed in the world: dimensions with the scale applied, a pose, and its bounding box.
struct WorldShape {
    ShapeType type = ShapeType::Box;
    Vector3 center{0};
    Quaternion rotation{};
    Vector3 halfExtents{0.5f};  // box
    float radius = 0.5f;        // sphere, capsule
    float halfSegment = 0;      // capsule: half the distance between the two cap centres
    int axis = 1;               // capsule
    Vector3 aabbMin{0};
    Vector3 aabbMax{0};
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // the shape's own axes in the world

    // Moves the shape, keeping its dimensions, and refreshes the bounding box.
    void SetPose(const Vector3& worldCenter, const Quaternion& worldRotation);
    Vector3 Axis() const;      // capsule axis in the world
    Vector3 SegmentA() const;  // capsule cap centres
    Vector3 SegmentB() const;
};

// Dimensions of desc under lossyScale (mainstream rules: a sphere takes the largest axis, a capsule its
// axis for the height and the larger of the other two for the radius), placed at the transform's pose.
WorldShape PlaceShape(const ShapeDesc& desc, const Vector3& position, const Quaternion& rotation,
                      const Vector3& lossyScale);

// First hit of the ray (direction normalised) within maxDistance. A ray that starts inside the shape
// does not hit it, as in mainstream engines: a body's own floor probe must not see the body.
bool RayTest(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal, Vector3& point);
bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);
bool Overlaps(const WorldShape& a, const WorldShape& b);
// The point of the shape nearest p; p itself when p is inside.
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p);

}  // namespace platform::detail
