/*
 * Places collider shapes in the world and answers ray, overlap and closest-point questions about
 * them. PlaceShape scales a description into a WorldShape and ends in SetPose, which derives the
 * axes and bounding box from the pose. The queries read those derived fields rather than the
 * rotation, so a pose change has to go through SetPose or they answer for the old place. The
 * public functions pick a helper by shape type, and the helpers keep no state between calls.
 * Overlap tests count shapes that exactly touch as overlapping.
 */
#include "platform/physics/detail/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

// Mostly compared with squared lengths, so a segment shorter than about 0.001 is treated as a
// point.
constexpr float kTiny = 1e-6f;

// Plain float arithmetic in the hot paths: these run for every candidate of every query and trigger
// pair, and must stay cheap in unoptimised builds too.
inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Sub(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxComponent(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Point in the box's own frame.
Vector3 ToBoxSpace(const WorldShape& box, const Vector3& p) {
    // The axes are orthonormal, so three dot products undo the rotation without building an
    // inverse.
    const Vector3 d = Sub(p, box.center);
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

// Sums the squared excess beyond each pair of faces, so a point inside or on the box gives 0. Half
// extents (1, 1, 1) and a local point (3, 0, 2) give 4 + 0 + 1 = 5.
float SqrDistancePointBox(const WorldShape& box, const Vector3& p) {
    const Vector3 q = ToBoxSpace(box, p);
    // Indexing from &x relies on x, y and z lying next to each other as plain floats.
    const float* qv = &q.x;
    const float* h = &box.halfExtents.x;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(qv[i]) - h[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Keeps the division below away from zero; a capsule whose two cap centres coincide ends up
    // here and acts as a sphere.
    if (len2 < kTiny) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (closest points of two segments, Ericson 5.1.9).
float SqrDistanceSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    // The degenerate cases come first because the general solution divides by a and e, the squared
    // lengths of the two segments.
    if (a <= kTiny && e <= kTiny) {
        return glm::dot(r, r);
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // s is the closest point on the first infinite line, clamped to its segment. For
            // parallel lines denom is near 0 and many pairs are equally close, so s = 0 is taken
            // and t is worked out to match.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the earlier s no longer fits and
            // is solved again for that end point. With p1 (0,0,0), q1 (2,0,0), p2 (5,1,0), q2
            // (5,3,0), t comes out as -0.5 and becomes 0, s stays 1, and the squared distance is 9
            // + 1 = 10.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// The distance from a point moving along a segment to a convex box is convex in the segment parameter,
// so a golden-section search finds its minimum; it stops early once the capsule is known to touch.
bool SegmentTouchesBox(const Vector3& a, const Vector3& b, float radius, const WorldShape& box) {
    const float r2 = radius * radius;
    auto f = [&](float t) { return SqrDistancePointBox(box, a + (b - a) * t); };
    float lo = 0, hi = 1;
    // With this ratio, one of the two inner samples lands where the next, smaller interval needs
    // one, so each round costs a single new distance evaluation.
    constexpr float kInvPhi = 0.6180339887f;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // The ends are tested here because the search only samples strictly between them.
    if (f(0) <= r2 || f(1) <= r2 || f1 <= r2 || f2 <= r2) return true;
    for (int i = 0; i < 40; ++i) {
        // By convexity the minimum cannot lie beyond the worse of the two samples, so the stretch
        // past it is dropped.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
            if (f1 <= r2) return true;
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
            if (f2 <= r2) return true;
        }
        // The interval shrinks by 0.618 a round and gets this short after about 24, so the loop
        // normally ends here and 40 is only a ceiling.
        if (hi - lo < 1e-5f) break;
    }
    return false;
}

// Separating-axis test of two oriented boxes (Gottschalk; Ericson 4.4.1).
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A.axes[i], B.axes[j]);
            // Nearly parallel edges have a cross product close to zero, which would leave rounding
            // noise on both sides of the edge tests. The small addition tips such cases towards
            // overlap instead of a false separation.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vector3 d = Sub(B.center, A.center);
    const float t[3] = {Dot(d, A.axes[0]), Dot(d, A.axes[1]), Dot(d, A.axes[2])};
    const float* a = &A.halfExtents.x;
    const float* b = &B.halfExtents.x;
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        // For aligned unit cubes with centres 1.2 apart on x, ra + rb is just over 0.5 + 0.5, and
        // 1.2 exceeds it, so they are separate.
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        const float rb = b[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            // Projects the centre offset on the cross product of A's axis i and B's axis j. The
            // axis is not normalised, which is harmless as both sides scale with its length.
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& dir, float& t) {
    // Solves t² + 2bt + k = 0, which holds only for a unit dir. From (-3,0,0) along +x to a unit
    // sphere at the origin, b = -3, k = 8 and disc = 1, so t = 3 - 1 = 2.
    const Vector3 m = o - c;
    const float b = glm::dot(m, dir);
    const float k = glm::dot(m, m) - r * r;
    if (k < 0) return false;  // inside
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - k;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Cuts the ray against the three pairs of faces in the box's frame: it is inside from the latest
// entry to the earliest exit, and misses if these cross. The outputs are written only on a hit.
bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& dir, float& t, Vector3& normal,
            Vector3& point) {
    const Vector3 rel = Sub(origin, box.center);
    const float o[3] = {Dot(rel, box.axes[0]), Dot(rel, box.axes[1]), Dot(rel, box.axes[2])};
    const float d[3] = {Dot(dir, box.axes[0]), Dot(dir, box.axes[1]), Dot(dir, box.axes[2])};
    const float* h = &box.halfExtents.x;
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so dividing is pointless: it either
        // runs between them all the way or misses.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0) return false;  // starts inside, or the box is behind
    // The face hit is the one looking back along the ray. Straight down from 3 above the centre of
    // a box with half height 0.5, the entry is at 2.5, side is +1 and the point lies exactly 0.5
    // up.
    const float side = d[enterAxis] > 0 ? -1.0f : 1.0f;
    normal = box.axes[enterAxis] * side;
    t = tEnter;
    // Put the point exactly on the face: a floor probe compares heights with what it measured.
    point = box.center;
    for (int i = 0; i < 3; ++i) {
        const float local = i == enterAxis ? side * h[i] : std::clamp(o[i] + d[i] * tEnter, -h[i], h[i]);
        point += box.axes[i] * local;
    }
    return true;
}

// Treats the capsule as two cap spheres and the side of a cylinder, and keeps the nearest entry.
// The cylinder's flat ends need no test because they lie inside the spheres.
bool RayCapsule(const WorldShape& cap, const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) {
    const Vector3 A = cap.SegmentA(), B = cap.SegmentB();
    const float r = cap.radius;
    const Vector3 onAxis = ClosestOnSegment(A, B, origin);
    if (glm::dot(origin - onAxis, origin - onAxis) < r * r) return false;  // starts inside
    float best = Mathf::Infinity;
    Vector3 bestNormal(0);
    float ts;
    if (RaySphere(A, r, origin, dir, ts) && ts < best) {
        best = ts;
        bestNormal = Vec3::Normalized(origin + dir * ts - A);
    }
    if (RaySphere(B, r, origin, dir, ts) && ts < best) {
        best = ts;
        bestNormal = Vec3::Normalized(origin + dir * ts - B);
    }
    const Vector3 d = B - A, m = origin - A;
    const float dd = glm::dot(d, d);
    if (dd > kTiny) {
        const float md = glm::dot(m, d), nd = glm::dot(dir, d), mn = glm::dot(m, dir);
        // Near 0 when the ray runs along the axis; the side cannot be entered then, and the caps
        // alone decide.
        const float a = dd - nd * nd;  // dir is unit length
        const float k = glm::dot(m, m) - r * r;
        const float c = dd * k - md * md;
        const float b = dd * mn - nd * md;
        if (std::fabs(a) > kTiny) {
            const float disc = b * b - a * c;
            if (disc >= 0) {
                const float tc = (-b - std::sqrt(disc)) / a;
                const float along = md + tc * nd;
                // along is the position on the axis multiplied by dd, so 0 to dd spans the
                // segment; hits outside that belong to the caps. For A (0,-0.5,0), B (0,0.5,0), r
                // 0.5 and a ray from (-3,0,0) along +x, b = -3, c = 8.75, disc = 0.25, tc = 2.5
                // and along = 0.5, halfway up.
                if (tc >= 0 && along >= 0 && along <= dd && tc < best) {
                    best = tc;
                    const Vector3 p = origin + dir * tc;
                    bestNormal = Vec3::Normalized(p - (A + d * (along / dd)));
                }
            }
        }
    }
    if (best == Mathf::Infinity) return false;
    t = best;
    normal = bestNormal;
    return true;
}

}  // namespace

// Reads type and dimensions to size the bounding box, so they must be set before the call.
void WorldShape::SetPose(const Vector3& worldCenter, const Quaternion& worldRotation) {
    center = worldCenter;
    rotation = worldRotation;
    const glm::mat3 m = glm::mat3_cast(rotation);
    for (int i = 0; i < 3; ++i) axes[i] = m[i];
    Vector3 extent;
    switch (type) {
        case ShapeType::Box: {
            // Adds up how far each box axis reaches along world axis i. A box with half extents of
            // 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
            for (int i = 0; i < 3; ++i)
                extent[i] = std::fabs(m[0][i]) * halfExtents.x + std::fabs(m[1][i]) * halfExtents.y +
                            std::fabs(m[2][i]) * halfExtents.z;
            break;
        }
        case ShapeType::Sphere:
            extent = Vector3(radius);
            break;
        case ShapeType::Capsule:
            extent = Abs(Axis() * halfSegment) + Vector3(radius);
            break;
    }
    aabbMin = center - extent;
    aabbMax = center + extent;
}

Vector3 WorldShape::Axis() const {
    return axes[std::clamp(axis, 0, 2)];
}
Vector3 WorldShape::SegmentA() const {
    return center - Axis() * halfSegment;
}
Vector3 WorldShape::SegmentB() const {
    return center + Axis() * halfSegment;
}

WorldShape PlaceShape(const ShapeDesc& desc, const Vector3& position, const Quaternion& rotation,
                      const Vector3& lossyScale) {
    WorldShape s;
    s.type = desc.type;
    // Dimensions use the scale without its sign, so mirroring cannot make them negative. The 1e-4
    // minimum keeps a shape scaled to zero from losing all thickness.
    const Vector3 scale = Abs(lossyScale);
    switch (desc.type) {
        case ShapeType::Box:
            s.halfExtents = glm::max(Abs(desc.size) * scale * 0.5f, Vector3(1e-4f));
            break;
        case ShapeType::Sphere:
            s.radius = std::max(std::fabs(desc.radius) * MaxComponent(scale), 1e-4f);
            break;
        case ShapeType::Capsule: {
            const int axis = std::clamp(desc.direction, 0, 2);
            s.axis = axis;
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            s.radius = std::max(std::fabs(desc.radius) * across, 1e-4f);
            const float height = std::fabs(desc.height) * scale[axis];
            // The height includes both caps, so the radius comes off each half. Radius 0.5 and
            // height 2 on y under scale (1,3,1) give 3 - 0.5 = 2.5; under (2,1,1) the radius
            // becomes 1 and the segment 0, leaving a sphere.
            s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
            break;
        }
    }
    // The offset keeps the sign of the scale, so mirroring moves the shape to the other side. This
    // comes last because the bounding box needs the finished dimensions.
    s.SetPose(position + rotation * (desc.center * lossyScale), rotation);
    return s;
}

// A hit exactly at maxDistance counts. On false, distance is untouched, but normal and point may
// already hold a hit that lay too far away, so use them only on true.
bool RayTest(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal, Vector3& point) {
    float t = 0;
    bool hit = false;
    switch (shape.type) {
        case ShapeType::Box:
            hit = RayBox(shape, origin, direction, t, normal, point);
            break;
        case ShapeType::Sphere:
            hit = RaySphere(shape.center, shape.radius, origin, direction, t);
            if (hit) {
                point = origin + direction * t;
                normal = Vec3::Normalized(point - shape.center);
            }
            break;
        case ShapeType::Capsule:
            hit = RayCapsule(shape, origin, direction, t, normal);
            if (hit) point = origin + direction * t;
            break;
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius) {
    switch (shape.type) {
        case ShapeType::Box:
            return SqrDistancePointBox(shape, center) <= radius * radius;
        case ShapeType::Sphere: {
            const float r = shape.radius + radius;
            return glm::dot(center - shape.center, center - shape.center) <= r * r;
        }
        case ShapeType::Capsule: {
            const Vector3 q = ClosestOnSegment(shape.SegmentA(), shape.SegmentB(), center);
            const float r = shape.radius + radius;
            return glm::dot(center - q, center - q) <= r * r;
        }
    }
    return false;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    // A cheap rejection before the exact tests; it depends on both bounding boxes matching the
    // current poses.
    for (int i = 0; i < 3; ++i)
        if (a.aabbMax[i] < b.aabbMin[i] || b.aabbMax[i] < a.aabbMin[i]) return false;
    // Taking spheres first, on either side, leaves only box-box, capsule-capsule and the mixed
    // pair, which is sorted into box and capsule at the end.
    if (a.type == ShapeType::Sphere) return OverlapsSphere(b, a.center, a.radius);
    if (b.type == ShapeType::Sphere) return OverlapsSphere(a, b.center, b.radius);
    if (a.type == ShapeType::Box && b.type == ShapeType::Box) return BoxesOverlap(a, b);
    if (a.type == ShapeType::Capsule && b.type == ShapeType::Capsule) {
        const float r = a.radius + b.radius;
        return SqrDistanceSegments(a.SegmentA(), a.SegmentB(), b.SegmentA(), b.SegmentB()) <= r * r;
    }
    const WorldShape& box = a.type == ShapeType::Box ? a : b;
    const WorldShape& cap = a.type == ShapeType::Box ? b : a;
    return SegmentTouchesBox(cap.SegmentA(), cap.SegmentB(), cap.radius, box);
}

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p) {
    switch (shape.type) {
        case ShapeType::Box: {
            // Clamping each local coordinate gives the nearest point of the box, and the axes then
            // carry it back to world space.
            const Vector3 q = glm::clamp(ToBoxSpace(shape, p), -shape.halfExtents, shape.halfExtents);
            return shape.center + shape.axes[0] * q.x + shape.axes[1] * q.y + shape.axes[2] * q.z;
        }
        case ShapeType::Sphere: {
            const Vector3 d = p - shape.center;
            const float len = glm::length(d);
            // Points within the radius return first, so len is above zero in the division. At
            // distance 4 from a sphere of radius 1, the offset is scaled by 1/4.
            return len <= shape.radius ? p : shape.center + d * (shape.radius / len);
        }
        case ShapeType::Capsule: {
            const Vector3 q = ClosestOnSegment(shape.SegmentA(), shape.SegmentB(), p);
            const Vector3 d = p - q;
            const float len = glm::length(d);
            return len <= shape.radius ? p : q + d * (shape.radius / len);
        }
    }
    return p;
}

}  // namespace platform::detail
