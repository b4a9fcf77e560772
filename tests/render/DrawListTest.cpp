// The draw list's order, which the software rasteriser's depth test lives on: opaque parts near to far
// (batches by their nearest part, parts within a batch too), floors after what stands on them, and
// transparent ones far to near.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/render/DrawList.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace platform;

MeshRenderer& Part(MeshKind mesh, Vector3 at, Vector3 size, float alpha = 1) {
    auto& go = GameObject::Create("Part");
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.material.color.a = alpha;
    return r;
}

TEST(DrawList, OpaqueNearToFarFloorsLastTransparentFarToNear) {
    TestWorld world;
    auto& eye = GameObject::Create("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 1, 0});                // looking along +z
    Part(MeshKind::Sphere, {1, 1, 12}, {1, 1, 1});         // mid sphere
    Part(MeshKind::Box, {0, 1, 30}, {1, 1, 1});            // far box
    Part(MeshKind::Plane, {0, 0, 10}, {40, 1, 40});        // the floor, nearest of all to the eye
    Part(MeshKind::Box, {-1, 1, 5}, {1, 1, 1});            // near box: its batch comes first
    Part(MeshKind::Sphere, {0, 1, 20}, {1, 1, 1}, 0.5f);   // far glass
    Part(MeshKind::Cylinder, {0, 1, 8}, {1, 1, 1}, 0.5f);  // near glass

    DrawList list;
    list.Build(camera, 16.0f / 9.0f, MeshRenderer::All());
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_EQ(list.opaque[0].mesh, MeshKind::Box);
    EXPECT_EQ(list.opaque[1].mesh, MeshKind::Sphere);
    EXPECT_EQ(list.opaque[2].mesh, MeshKind::Plane);
    ASSERT_EQ(list.opaque[0].count, 2u);
    const auto z = [&](std::uint32_t i) { return list.instances[i].model[3].z; };
    EXPECT_LT(z(list.opaque[0].first), z(list.opaque[0].first + 1));  // the near box before the far one

    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[0].mesh, MeshKind::Sphere);
    EXPECT_EQ(list.transparent[1].mesh, MeshKind::Cylinder);
}

}  // namespace
