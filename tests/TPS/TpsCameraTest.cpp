// The third-person camera keeps out of walls: a solid wall between the pivot and the camera spot pulls the
// camera in front of it at once; triggers and the player's own body do not; a cleared way eases it back.
#include <gtest/gtest.h>

#include "Scenes/Actors/ChildBuilder.h"
#include "TPS/Camera/TpsCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

class TpsCameraTest : public ::testing::Test {
  protected:
    TpsCameraTest() {
        BuildScope scope;
        testsupport::BuildFloor();
        ChildSettings s;
        s.position = {0, 0, 0};
        child = BuildChild(s);
    }
    TpsCamera& camera() { return *child.camera; }
    Vector3 cameraPosition() { return child.cameraObject->transform().position(); }
    TestWorld world;
    ChildParts child;
};

TEST(TpsCamera, OnlySolidCollidersBehindThePlayerPullTheCameraIn) {
    enum class Behind { Nothing, Wall, Trigger };
    const struct {
        const char* name;
        Behind behind;
        bool pulledIn;
    } cases[] = {{"open floor", Behind::Nothing, false},
                 {"wall", Behind::Wall, true},
                 {"trigger volume", Behind::Trigger, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        ChildParts parts;
        {
            BuildScope scope;
            testsupport::BuildFloor();
            parts = BuildChild(ChildSettings{});
            // The camera sits 3 m behind (-z) the pivot; the wall stands 1.5 m behind the child.
            if (c.behind != Behind::Nothing) {
                GameObject& wall = testsupport::BuildWall(Vector3(0, 1.5f, -1.5f), Vector3(6, 3, 0.4f));
                if (c.behind == Behind::Trigger) wall.GetComponent<BoxCollider>()->SetIsTrigger(true);
            }
        }
        w.Advance(0.5f);
        const float distance = parts.camera->currentDistance();
        const Vector3 at = parts.cameraObject->transform().position();
        if (c.pulledIn) {
            EXPECT_LT(distance, 1.5f);
            EXPECT_GT(at.z, -1.3f + 0.2f - 0.01f)
                << "in front of the wall's near face, by the sphere's radius";
        } else {
            EXPECT_NEAR(distance, 3.0f, 0.05f);
            EXPECT_NEAR(at.z, -3.0f, 0.05f);
        }
    }
}

TEST_F(TpsCameraTest, PullsInAtOnceAndEasesBackOutWhenTheWayClears) {
    world.Advance(0.5f);
    ASSERT_NEAR(camera().currentDistance(), 3.0f, 0.05f);
    GameObject& wall = testsupport::BuildWall(Vector3(0, 1.5f, -1.5f), Vector3(6, 3, 0.4f));
    world.Advance(0.05f);
    EXPECT_LT(camera().currentDistance(), 1.5f) << "one physics step later the camera is already out of it";
    // The camera never stands inside the wall while it is there.
    for (int i = 0; i < 20; ++i) {
        world.Step();
        EXPECT_GT(cameraPosition().z, -1.3f);
    }
    wall.transform().SetPosition(Vector3(50, 1.5f, 0));  // out of the way
    world.Advance(0.1f);
    const float easing = camera().currentDistance();
    EXPECT_GT(easing, 1.0f);
    EXPECT_LT(easing, 2.9f) << "it does not jump back out";
    world.Advance(1.0f);
    EXPECT_NEAR(camera().currentDistance(), 3.0f, 0.05f);
}

}  // namespace
