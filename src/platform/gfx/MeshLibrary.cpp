#include <algorithm>
#include <cmath>

#include "platform/gfx/MeshData.h"

namespace platform {

namespace {

constexpr float kPi = Mathf::PI;

// Builds in the renderer's real proportions and maps to the unit box at the end, so normals stay
// right once the renderer's scale is applied again.
struct Builder {
    MeshData mesh;
    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat quad from corner o along edges u and v (outside is u x v).
    void Face(Vector3 o, Vector3 u, Vector3 v, Vector2 uvScale = {1, 1}) {
        const Vector3 n = Vec3::Normalized(glm::cross(u, v));
        const auto a = Vertex(o, n, {0, 0});
        const auto b = Vertex(o + u, n, {uvScale.x, 0});
        const auto c = Vertex(o + u + v, n, uvScale);
        const auto d = Vertex(o + v, n, {0, uvScale.y});
        Quad(a, b, c, d);
    }
    // A surface of revolution about Y from a profile of (radius, y) points, bottom to top.
    void Lathe(const std::vector<Vector2>& profile, int segments, bool smooth = true) {
        const std::uint32_t base = static_cast<std::uint32_t>(mesh.positions.size());
        const int rows = static_cast<int>(profile.size());
        for (int i = 0; i < rows; ++i) {
            // Profile normal from its neighbours (outward of the curve).
            const Vector2 prev = profile[std::max(i - 1, 0)], next = profile[std::min(i + 1, rows - 1)];
            Vector2 tangent = next - prev;
            Vector2 n2 = Vector2(tangent.y, -tangent.x);
            if (glm::length(n2) < 1e-6f) n2 = {1, 0};
            n2 = glm::normalize(n2);
            for (int s = 0; s <= segments; ++s) {
                const float a = 2 * kPi * s / segments;
                const Vector3 dir(std::sin(a), 0, std::cos(a));
                Vertex({dir.x * profile[i].x, profile[i].y, dir.z * profile[i].x},
                       Vec3::Normalized(Vector3(dir.x * n2.x, n2.y, dir.z * n2.x)),
                       {static_cast<float>(s) / segments, static_cast<float>(i) / std::max(rows - 1, 1)});
            }
        }
        (void)smooth;
        for (int i = 0; i + 1 < rows; ++i)
            for (int s = 0; s < segments; ++s) {
                const std::uint32_t a = base + i * (segments + 1) + s, b = a + 1;
                const std::uint32_t c = a + (segments + 1), d = c + 1;
                Quad(a, b, d, c);
            }
    }
    void Disc(float radius, float y, bool up, int segments) {
        const Vector3 n = up ? Vec3::up : Vec3::down;
        const auto centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                   {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            if (up)
                Tri(centre, first + s, first + s + 1);
            else
                Tri(centre, first + s + 1, first + s);
        }
    }
};

void BoxInto(Builder& b, Vector3 s) {
    const Vector3 h = s * 0.5f;
    b.Face({-h.x, -h.y, h.z}, {s.x, 0, 0}, {0, s.y, 0}, {s.x, s.y});   // front +Z
    b.Face({h.x, -h.y, -h.z}, {-s.x, 0, 0}, {0, s.y, 0}, {s.x, s.y});  // back
    b.Face({h.x, -h.y, h.z}, {0, 0, -s.z}, {0, s.y, 0}, {s.z, s.y});   // right +X
    b.Face({-h.x, -h.y, -h.z}, {0, 0, s.z}, {0, s.y, 0}, {s.z, s.y});  // left
    b.Face({-h.x, h.y, h.z}, {s.x, 0, 0}, {0, 0, -s.z}, {s.x, s.z});   // top
    b.Face({-h.x, -h.y, -h.z}, {s.x, 0, 0}, {0, 0, s.z}, {s.x, s.z});  // bottom
}

void RoundedBoxInto(Builder& b, Vector3 s) {
    // A subdivided cube pushed out from an inner box by the corner radius.
    const float r = std::min({s.x, s.y, s.z}) * 0.25f;
    const Vector3 inner = glm::max(s * 0.5f - Vector3(r), Vector3(0));
    const int n = 3;
    const Vector3 axes[6][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (const auto& f : axes) {
        const std::uint32_t base = static_cast<std::uint32_t>(b.mesh.positions.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const float u = -1 + 2.0f * i / n, v = -1 + 2.0f * j / n;
                // Points on the face of a cube of half size 0.5*s, cube-to-sphere-like corner spread.
                const Vector3 p = (f[0] + f[1] * u + f[2] * v) * (s * 0.5f);
                const Vector3 clamped = glm::clamp(p, -inner, inner);
                const Vector3 n3 = Vec3::Normalized(p - clamped);
                b.Vertex(clamped + n3 * r, n3, {0.5f + u * 0.5f, 0.5f + v * 0.5f});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const std::uint32_t a = base + j * (n + 1) + i;
                b.Quad(a, a + 1, a + n + 2, a + n + 1);
            }
    }
}

void SphereInto(Builder& b, Vector3 s) {
    std::vector<Vector2> profile;
    const int rings = 8;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2 + kPi * i / rings;
        profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    b.Lathe(profile, 12);
    (void)s;
}

void CapsuleInto(Builder& b, Vector3 s) {
    // Radius from the narrower horizontal side; the straight part takes what the height has left.
    const float radius = std::min(s.x, s.z) * 0.5f;
    const float capH = std::min(radius, s.y * 0.5f);
    const float straight = s.y * 0.5f - capH;
    std::vector<Vector2> profile;
    const int half = 3;
    for (int i = 0; i <= half; ++i) {
        const float a = -kPi / 2 + (kPi / 2) * i / half;
        profile.push_back({std::cos(a) * radius, -straight + std::sin(a) * capH});
    }
    for (int i = 0; i <= half; ++i) {
        const float a = (kPi / 2) * i / half;
        profile.push_back({std::cos(a) * radius, straight + std::sin(a) * capH});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    // Built round with the narrower side, then scaled out to the wider one.
    b.Lathe(profile, 12);
    const Vector2 stretch(s.x * 0.5f / radius, s.z * 0.5f / radius);
    for (auto& p : b.mesh.positions) p.x *= stretch.x, p.z *= stretch.y;
}

void CylinderInto(Builder& b, float topRadius, int segments) {
    b.Lathe({{0.5f, -0.5f}, {topRadius, 0.5f}}, segments);
    // Hard edges: the side's normals come from its slope, the caps are flat.
    b.Disc(0.5f, -0.5f, false, segments);
    if (topRadius > 0) b.Disc(topRadius, 0.5f, true, segments);
}

void PlaneInto(Builder& b) {
    b.Face({-0.5f, 0, 0.5f}, {1, 0, 0}, {0, 0, -1});
}

void RampInto(Builder& b) {
    // A wedge rising towards +Z: floor, back wall at +Z, slope, and two triangle sides.
    b.Face({-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1});  // bottom
    b.Face({0.5f, -0.5f, 0.5f}, {-1, 0, 0}, {0, 1, 0});   // back wall (+Z)
    b.Face({-0.5f, -0.5f, -0.5f}, {0, 1, 1}, {1, 0, 0});  // slope, faces up and -Z
    for (float side : {-0.5f, 0.5f}) {
        const Vector3 n = side < 0 ? Vec3::left : Vec3::right;
        const auto a = b.Vertex({side, -0.5f, -0.5f}, n, {0, 0});
        const auto c = b.Vertex({side, -0.5f, 0.5f}, n, {1, 0});
        const auto d = b.Vertex({side, 0.5f, 0.5f}, n, {1, 1});
        if (side < 0)
            b.Tri(a, c, d);
        else
            b.Tri(a, d, c);
    }
}

void TorusInto(Builder& b) {
    // A ring in the XZ plane filling the unit box; the tube's height is the box's, so a flat size
    // gives a thin ring.
    const int major = 16, minor = 8;
    const float tube = 0.15f, ring = 0.5f - tube;
    const std::uint32_t base = static_cast<std::uint32_t>(b.mesh.positions.size());
    for (int i = 0; i <= major; ++i) {
        const float a = 2 * kPi * i / major;
        const Vector3 dir(std::sin(a), 0, std::cos(a));
        for (int j = 0; j <= minor; ++j) {
            const float t = 2 * kPi * j / minor;
            const Vector3 n = dir * std::cos(t) + Vec3::up * std::sin(t);
            Vector3 p = dir * ring + n * tube;
            p.y /= 2 * tube;  // fill the box's height
            b.Vertex(p, Vec3::Normalized(Vector3(n.x, n.y * 2 * tube, n.z)),
                     {static_cast<float>(i) / major, static_cast<float>(j) / minor});
        }
    }
    for (int i = 0; i < major; ++i)
        for (int j = 0; j < minor; ++j) {
            const std::uint32_t a = base + i * (minor + 1) + j, c = a + (minor + 1);
            b.Quad(a, c, c + 1, a + 1);
        }
}

Vector3 Proportions(Vector3 size) {
    Vector3 s = glm::max(glm::abs(size), Vector3(1e-4f));
    return s / std::max({s.x, s.y, s.z});
}

bool Proportional(MeshKind kind) {
    return kind == MeshKind::Capsule || kind == MeshKind::RoundedBox;
}

}  // namespace

std::uint32_t MeshLibrary::ShapeKey(MeshKind kind, Vector3 size) {
    std::uint32_t key = static_cast<std::uint32_t>(kind) << 24;
    if (!Proportional(kind)) return key;
    const Vector3 p = Proportions(size);
    auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v * 32.0f), 1L, 255L)); };
    return key | q(p.x) << 16 | q(p.y) << 8 | q(p.z);
}

MeshData MeshLibrary::Build(MeshKind kind, Vector3 size) {
    Builder b;
    // Proportional shapes are built at their quantised proportions, so every key has one mesh.
    Vector3 s{1, 1, 1};
    if (Proportional(kind)) {
        const std::uint32_t key = ShapeKey(kind, size);
        s = {((key >> 16) & 255) / 32.0f, ((key >> 8) & 255) / 32.0f, (key & 255) / 32.0f};
    }
    switch (kind) {
        case MeshKind::Box:
            BoxInto(b, s);
            break;
        case MeshKind::RoundedBox:
            RoundedBoxInto(b, s);
            break;
        case MeshKind::Sphere:
            SphereInto(b, s);
            break;
        case MeshKind::Capsule:
            CapsuleInto(b, s);
            break;
        case MeshKind::Cylinder:
            CylinderInto(b, 0.5f, 16);
            break;
        case MeshKind::Cone:
            CylinderInto(b, 0.0f, 16);
            break;
        case MeshKind::Plane:
            PlaneInto(b);
            break;
        case MeshKind::Ramp:
            RampInto(b);
            break;
        case MeshKind::Torus:
            TorusInto(b);
            break;
    }
    // Back to the unit box: positions divided by the proportions, normals carried so they come out
    // right after the renderer scales the mesh again.
    for (auto& p : b.mesh.positions) p /= s;
    for (auto& n : b.mesh.normals) n = Vec3::Normalized(n * s);
    return std::move(b.mesh);
}

}  // namespace platform
