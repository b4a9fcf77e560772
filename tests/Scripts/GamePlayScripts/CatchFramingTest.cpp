// A catcher that caught the child stands beside it as the camera sees it, on the side it came from,
// facing the child: never between the camera and the child, never behind the camera.
#include <gtest/gtest.h>

#include "Scripts/GamePlayScripts/CatchFraming.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

TEST(CatchFraming, TheSpotIsBesideTheChildOnTheCatchersSide) {
    struct Case {
        const char* name;
        Vector3 catcher, cameraRight, expected;
    } cases[] = {
        {"came from the right", {0.4f, 0, -0.9f}, Vec3::right, {1.3f, 0, 0}},
        {"came from the left", {-0.2f, 0, -0.9f}, Vec3::right, {-1.3f, 0, 0}},
        {"camera turned a quarter", {0.1f, 0, 0.8f}, Vec3::forward, {0, 0, 1.3f}},
        {"straight behind: the right", {0, 0, -1}, Vec3::right, {1.3f, 0, 0}},
        {"keeps its own height", {0.5f, -0.4f, 0}, Vec3::right, {1.3f, -0.4f, 0}},
        {"a camera looking straight down", {0.5f, 0, 0}, Vector3(0, 1, 0), {1.3f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 spot =
            CatchFraming::SpotBeside(Vector3(0), c.catcher, c.cameraRight, CatchFraming::kBeside);
        EXPECT_NEAR(spot.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(spot.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(spot.z, c.expected.z, 1e-4f);
    }
}

TEST(CatchFraming, TheCatcherStepsBesideAndFacesTheChild) {
    TestWorld world;
    Transform* child = nullptr;
    Transform* catcher = nullptr;
    {
        BuildScope scope;
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition(Vector3(0, 2, -4));  // behind the child, looking along +Z
        cam.AddComponent<Camera>();
        child = &GameObject::Create("Child").transform();
        child->SetPosition(Vector3(0, 0, 0));
        catcher = &GameObject::Create("Catcher").transform();
        catcher->SetPosition(Vector3(-0.3f, 0, -0.8f));  // between the camera and the child
    }
    world.Step();
    CatchFraming::StandBeside(*catcher, *child, nullptr);
    EXPECT_NEAR(catcher->position().x, -1.3f, 1e-4f);
    EXPECT_NEAR(catcher->position().z, 0.0f, 1e-4f);
    const Vector3 facing = catcher->forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "turned to the child";
}

}  // namespace
