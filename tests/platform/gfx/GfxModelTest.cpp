// The looks as data: bounds carried by transforms, the renderer/camera/light registries following the
// active and enabled switches, camera projections both ways, and render settings reset per engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Bounds.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UI.h"

namespace {

using namespace platform;

// Checks the data side of rendering without drawing anything: box arithmetic, the lists of live
// renderers and cameras, the main camera and light, and the mapping between world and viewport
// points. Components enter and leave the shared lists as their objects and switches change, so the
// tests flip a switch and query at once. A TestWorld has to be alive before objects are created,
// and the static render settings go back to their defaults with a new one.
bool Listed(MeshRenderer* r) {
    const auto& all = MeshRenderer::All();
    return std::find(all.begin(), all.end(), r) != all.end();
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(GfxBounds, ContainsIntersectsAndTransforms) {
    Bounds b({0, 0, 0}, {2, 4, 6});      // centre and size
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces count
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // This box spans x from 1 to 3 and shares the face x = 1 with b; the next one starts at 1.1
    // and leaves a gap.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    // Growing moves just the side that is too near: the maximum x goes from 1 to 5 and the other
    // faces stay.
    b.Encapsulate(Vector3(5, 0, 0));
    ExpectNear(b.min(), {-1, -2, -3});
    ExpectNear(b.max(), {5, 2, 3});

    // A 90 degree turn about Y swaps the X and Z extents; a translation moves the centre.
    Matrix4x4 m = glm::translate(Matrix4x4(1), Vector3(10, 0, 0)) * glm::mat4_cast(Quat::Euler(0, 90, 0));
    const Bounds t = TransformBounds(Bounds({0, 0, 0}, {2, 4, 6}), m);
    ExpectNear(t.center, {10, 0, 0});
    // Half the size is (1, 2, 3), and the quarter turn makes it (3, 2, 1).
    ExpectNear(t.extents, {3, 2, 1});
}

TEST(GfxRegistry, RenderersFollowActiveAndEnabled) {
    TestWorld world;
    auto& parent = GameObject::Create("Table");
    auto& leg = GameObject::Create("Leg", &parent.transform());
    auto& r = leg.AddComponent<MeshRenderer>();
    world.Step();
    EXPECT_TRUE(Listed(&r));
    r.SetEnabled(false);
    // No frame is stepped in between, so the list has to follow the switch immediately.
    EXPECT_FALSE(Listed(&r));
    r.SetEnabled(true);
    parent.SetActive(false);  // an inactive parent hides its parts
    EXPECT_FALSE(Listed(&r));
    parent.SetActive(true);
    EXPECT_TRUE(Listed(&r));

    // Removing one from the middle keeps the others listed.
    std::vector<MeshRenderer*> many;
    for (int i = 0; i < 5; ++i) many.push_back(&GameObject::Create("Crate").AddComponent<MeshRenderer>());
    // The third of five is removed, so a list that fills the gap or shifts its entries must still
    // keep track of the others.
    Destroy(&many[2]->gameObject());
    world.Step();
    // Four crates remain, plus the table leg from above.
    EXPECT_EQ(MeshRenderer::All().size(), 5u);
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(Listed(many[i])) << i;
}

TEST(GfxRegistry, WorldBoundsFollowTheHierarchy) {
    TestWorld world;
    auto& root = GameObject::Create("Sofa");
    root.transform().SetPosition({4, 0, 0});
    root.transform().SetLocalScale({2, 2, 2});
    auto& seat = GameObject::Create("Seat", &root.transform());
    seat.transform().SetLocalEulerAngles({0, 90, 0});
    auto& r = seat.AddComponent<MeshRenderer>();
    r.size = {2, 0.5f, 1};
    r.center = {0, 0.25f, 0};
    const Bounds b = r.worldBounds();
    // The local centre height 0.25 is doubled by the root's scale to 0.5, and the root's position
    // supplies x = 4.
    ExpectNear(b.center, {4, 0.5f, 0});
    // Half the size is (1, 0.25, 0.5); the quarter turn gives (0.5, 0.25, 1) and the scale of 2
    // gives (1, 0.5, 2).
    ExpectNear(b.extents, {1, 0.5f, 2});
    r.mesh = MeshKind::Plane;  // flat
    // A plane has no thickness, whatever size.y says.
    EXPECT_NEAR(r.worldBounds().extents.y, 0, 1e-5f);
}

TEST(GfxCamera, MainIsTheFirstEnabledTaggedCamera) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& minimap = GameObject::Create("MinimapCamera");
    minimap.AddComponent<Camera>().targetTexture = "Minimap";
    EXPECT_EQ(Camera::main(), nullptr);  // untagged
    auto& a = GameObject::Create("Main Camera");
    a.tag = "MainCamera";
    auto& camA = a.AddComponent<Camera>();
    auto& b = GameObject::Create("Cutscene Camera");
    b.tag = "MainCamera";
    auto& camB = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camA);
    // The list also holds the untagged minimap camera, which main() passes over.
    EXPECT_EQ(Camera::allCameras().size(), 3u);
    camA.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &camB);
    // Switching off the object works like disabling the camera, so no tagged camera is left.
    b.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(GfxCamera, ViewportPointsRoundTrip) {
    TestWorld world;
    UI::SetScreenSize({1280, 720});
    auto& go = GameObject::Create("Main Camera");
    go.transform().SetPosition({0, 2, -10});
    auto& cam = go.AddComponent<Camera>();
    // Straight ahead lands in the middle at its distance; right of the view goes right, up goes up.
    ExpectNear(cam.WorldToViewportPoint({0, 2, 0}), {0.5f, 0.5f, 10});
    const Vector3 right = cam.WorldToViewportPoint({1, 3, 0});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_GT(right.y, 0.5f);
    // At distance 10, a point tan(30°) * 10 above the axis, about 5.77, touches the top edge, so
    // the default vertical field of view is 60 degrees.
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 2 + std::tan(glm::radians(30.0f)) * 10, 0}).y, 1.0f, 1e-3f);

    go.transform().SetRotation(Quat::Euler(20, 35, 0));
    // The third value is the distance from the camera; without it a viewport point would stand for
    // a whole ray and could not be turned back into one position.
    for (Vector3 p : {Vector3(0.1f, 0.2f, 3), Vector3(0.9f, 0.7f, 40), Vector3(0.5f, 0.5f, 1)})
        ExpectNear(cam.WorldToViewportPoint(cam.ViewportToWorldPoint(p)), p);
    cam.orthographic = true;
    cam.orthographicSize = 5;
    // The same round trip has to hold for parallel projection, including points on the edge of the
    // view.
    for (Vector3 p : {Vector3(0.0f, 1.0f, 2), Vector3(0.75f, 0.25f, 20)})
        ExpectNear(cam.WorldToViewportPoint(cam.ViewportToWorldPoint(p)), p);
}

TEST(GfxLightAndSettings, MainLightAndResetPerEngine) {
    {
        // The block ends this world before the next is made, so the values set here could reach
        // the second world only through the static settings.
        TestWorld world;
        auto& sun = GameObject::Create("Sun").AddComponent<Light>();
        EXPECT_EQ(Light::main(), &sun);
        sun.SetEnabled(false);
        EXPECT_EQ(Light::main(), nullptr);
        RenderSettings::fog = true;
        RenderSettings::fogEnd = 12;
    }
    TestWorld next;
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogEnd, 120);
}

}  // namespace
