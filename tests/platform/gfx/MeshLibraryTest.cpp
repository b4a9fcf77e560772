// The procedural meshes and textures: every shape fills the unit box with valid triangles whose winding
// agrees with the normals; proportional shapes share a mesh per proportion and keep their ends round;
// textures tile and differ from each other.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/gfx/MeshData.h"
#include "platform/gfx/TextureLibrary.h"

namespace {

using namespace platform;

TEST(MeshLibrary, EveryShapeFillsTheUnitBoxWithOutwardTriangles) {
    const MeshKind kinds[] = {MeshKind::Box,     MeshKind::RoundedBox, MeshKind::Sphere,
                              MeshKind::Capsule, MeshKind::Cylinder,   MeshKind::Cone,
                              MeshKind::Plane,   MeshKind::Ramp,       MeshKind::Torus};
    for (MeshKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const MeshData m = MeshLibrary::Build(kind, {1, 2, 1});
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        Vector3 lo(1e9f), hi(-1e9f);
        for (const auto& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
        for (int a = 0; a < 3; ++a) {
            if (kind == MeshKind::Plane && a == 1) continue;
            EXPECT_NEAR(lo[a], -0.5f, 0.02f) << "axis " << a;
            EXPECT_NEAR(hi[a], 0.5f, 0.02f) << "axis " << a;
        }
        int disagreeing = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
            ASSERT_LT(std::max({i0, i1, i2}), m.positions.size());
            const Vector3 face =
                glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
            if (glm::length(face) < 1e-9f) continue;  // a pole's sliver
            const Vector3 n = m.normals[i0] + m.normals[i1] + m.normals[i2];
            if (glm::dot(face, n) <= 0) ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0);
        for (const auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        // Closed shapes face away from their middle.
        if (kind == MeshKind::Sphere || kind == MeshKind::Box || kind == MeshKind::Capsule ||
            kind == MeshKind::RoundedBox) {
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                ASSERT_GT(glm::dot(m.normals[i], m.positions[i]), -1e-4f) << i;
            }
        }
    }
}

TEST(MeshLibrary, ProportionalShapesKeepRoundEnds) {
    // A tall capsule and a short one need different meshes; the same proportions share one.
    EXPECT_NE(MeshLibrary::ShapeKey(MeshKind::Capsule, {0.3f, 1.2f, 0.3f}),
              MeshLibrary::ShapeKey(MeshKind::Capsule, {0.3f, 0.4f, 0.3f}));
    EXPECT_EQ(MeshLibrary::ShapeKey(MeshKind::Capsule, {0.3f, 1.2f, 0.3f}),
              MeshLibrary::ShapeKey(MeshKind::Capsule, {0.6f, 2.4f, 0.6f}));
    EXPECT_EQ(MeshLibrary::ShapeKey(MeshKind::Sphere, {1, 2, 3}),
              MeshLibrary::ShapeKey(MeshKind::Sphere, {5, 5, 5}));

    // Scaled to its size, a capsule's top cap is a half sphere of the capsule's radius: the point
    // a radius below the top still lies on the full width.
    const Vector3 size{0.5f, 2.0f, 0.5f};
    const MeshData m = MeshLibrary::Build(MeshKind::Capsule, size);
    float widestAtCapBase = 0;
    for (const auto& p : m.positions) {
        const Vector3 w = p * size;
        if (std::fabs(w.y - (1.0f - 0.25f)) < 0.01f)
            widestAtCapBase = std::max(widestAtCapBase, std::hypot(w.x, w.z));
    }
    EXPECT_NEAR(widestAtCapBase, 0.25f, 0.01f);
}

TEST(TextureLibrary, PatternsTileAndDiffer) {
    std::set<std::vector<std::uint8_t>> seen;
    for (TextureKind kind :
         {TextureKind::Stripes, TextureKind::Tiles, TextureKind::Checker, TextureKind::Water,
          TextureKind::Wood, TextureKind::Dots, TextureKind::Grass, TextureKind::Sand}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TextureImage img = TextureLibrary::Generate(kind, 64);
        ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u);
        EXPECT_TRUE(seen.insert(img.rgba).second);
        // Not flat, and the right edge runs into the left one no harder than any two columns inside
        // do (the tile repeats without a seam).
        float lo = 1, hi = 0, seam = 0, hardestInside = 0;
        for (int x = 0; x < 64; ++x) {
            float step = 0;
            for (int y = 0; y < 64; ++y) {
                const Color a = img.At(x, y), b = img.At((x + 1) % 64, y);
                lo = std::min(lo, a.r), hi = std::max(hi, a.r);
                step += std::fabs(a.g - b.g);
            }
            if (x == 63)
                seam = step;
            else
                hardestInside = std::max(hardestInside, step);
        }
        EXPECT_GT(hi - lo, 0.05f);
        EXPECT_LE(seam, hardestInside + 0.5f);
    }
    const TextureImage none = TextureLibrary::Generate(TextureKind::None, 8);
    EXPECT_EQ(none.At(3, 3), Color::white);
}

}  // namespace
