// The child's walking: stick to camera-relative direction, speeds by shape and boost, the jump, floor
// snapping (also on a floor hit at the world origin), stop/resume on the level's events, the warm-up hold.
#include <gtest/gtest.h>

#include "Scenes/Actors/ChildBuilder.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "TPS/Camera/TpsCamera.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

// Drives the child with virtual axes and keys in a stepped world and reads the result from its
// position, its movement component and the animator. The fixture puts one child on a floor at the
// origin with three different speeds, 6, 2 and 12, so a check can tell which one is in use. Shape
// changes, stops, resumes and the end of the warm-up are raised by hand as static events. A
// derived fixture builds the same child, but held until the warm-up ends.
class TpsMovementTest : public ::testing::Test {
  protected:
    explicit TpsMovementTest(bool waitForWarmUp = false) {
        BuildScope scope;
        testsupport::BuildFloor();
        ChildSettings s;
        s.position = {0, 0, 0};
        s.waitForWarmUp = waitForWarmUp;
        s.moveSpeed = 6;
        s.characterSpeed = 2;
        s.fastMoveSpeed = 12;
        child = BuildChild(s);
    }
    TpsMovement& move() { return *child.movement; }
    // Shares its name with the platform's Input class. A name before :: is looked up only among
    // namespaces and types, so Input::SetVirtualAxis in the tests still reaches the class.
    float Input() { return child.model->GetComponent<Animator>()->GetFloat("Input"); }
    TestWorld world;
    ChildParts child;
};

TEST_F(TpsMovementTest, StandsOnAFloorHitAtTheWorldOrigin) {
    world.Advance(1);
    EXPECT_TRUE(move().IsGrounded());
    // The floor point under the child is (0, 0, 0), the same as a zero vector. A floor check that
    // took zero to mean no hit would let the child fall.
    EXPECT_NEAR(child.root->transform().position().y, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(move().gravity().y, 0.0f);
}

TEST_F(TpsMovementTest, InputAmountIsTheClampedSumOfTheAxes) {
    const struct {
        // The signs are dropped before adding, and the sum stops at 1: 0.7 and 0.7 make 1.4 and
        // give 1, while -0.25 and 0 give 0.25.
        float h, v, amount;
    } cases[] = {{0.7f, 0.7f, 1.0f}, {0.3f, 0.2f, 0.5f}, {-0.25f, 0, 0.25f}, {0, 0, 0}, {-1, -1, 1}};
    world.Step();
    for (const auto& c : cases) {
        Input::SetVirtualAxis("Horizontal", c.h);
        Input::SetVirtualAxis("Vertical", c.v);
        world.Step();
        EXPECT_NEAR(move().InputAmount(), c.amount, 1e-5f) << c.h << "," << c.v;
    }
}

TEST_F(TpsMovementTest, FullForwardWalksAlongTheCameraAtMoveSpeed) {
    world.Advance(0.5f);
    Input::SetVirtualAxis("Vertical", 1);
    const float z0 = child.root->transform().position().z;
    world.Advance(1.0f);
    const float walked = child.root->transform().position().z - z0;
    // Speed 6 for one second is 6 units. No shape event has been raised yet, so moveSpeed still
    // applies and not characterSpeed, which is 2.
    EXPECT_NEAR(walked, 6.0f, 0.6f);
    EXPECT_LT(Vec3::Magnitude(move().moveDirection()), 1.0001f);
    EXPECT_FLOAT_EQ(move().moveDirection().y, 0.0f);
}

TEST_F(TpsMovementTest, ShapeSpeedsAndTheBoost) {
    world.Step();
    ShapeSwitching::onShapeChange.Raise();
    EXPECT_FLOAT_EQ(move().GetMoveSpeed(), 1.0f);
    ShapeSwitching::onOriginalShape.Raise();
    EXPECT_FLOAT_EQ(move().GetMoveSpeed(), 2.0f) << "the child's own speed, not the scene's start value";
    ShapeSwitching::onShapeChange.Raise();
    // Does not double the current speed: the disguised child goes from 1 to 12, the value set as
    // fastMoveSpeed.
    move().DoubleSpeed();
    EXPECT_FLOAT_EQ(move().GetMoveSpeed(), 12.0f) << "boosted while disguised";
}

TEST_F(TpsMovementTest, JumpingOnTheGroundLiftsAndRaisesTheEvent) {
    int jumps = 0;
    TpsMovement::onJump += Action([&] { ++jumps; }, child.root);
    world.Advance(0.5f);
    Input::SetVirtualKey(KeyCode::Space, true);
    world.Step();
    Input::SetVirtualKey(KeyCode::Space, false);
    EXPECT_EQ(jumps, 1);
    // This value acts as the vertical speed: the jump sets it to 10, and it falls from there while
    // the child is in the air.
    EXPECT_FLOAT_EQ(move().gravity().y, 10.0f);
    world.Advance(0.3f);
    EXPECT_GT(child.root->transform().position().y, 0.8f);
    EXPECT_FALSE(move().IsGrounded());
    // In the air: the event, but no second lift.
    const float g = move().gravity().y;
    Input::SetVirtualKey(KeyCode::Space, true);
    world.Step();
    Input::SetVirtualKey(KeyCode::Space, false);
    EXPECT_EQ(jumps, 2);
    EXPECT_LT(move().gravity().y, g);
    // Lands back on the floor.
    world.Advance(2.0f);
    EXPECT_TRUE(move().IsGrounded());
    EXPECT_NEAR(child.root->transform().position().y, 0.0f, 0.05f);
}

TEST_F(TpsMovementTest, StopEventsZeroInputAndVelocityAtOnceAndResumeEventsRestart) {
    struct Case {
        const char* what;
        platform::StaticEvent* stop;
        platform::StaticEvent* resume;
    };
    const Case cases[] = {
        {"caught", &FieldOfView::onTriggerFieldOfViewPlayer, &YourSurvivalScript::onPlayerSurvived},
        {"time up", &GameTimeStart::onGameTimerCompleted, &TimesUpPanel::onAdditionalTimeAdded}};
    world.Step();
    // Stays at full for the whole test, so the standstill after a stop comes from the event and
    // not from a released stick, and the child walks on after a resume without new input.
    Input::SetVirtualAxis("Vertical", 1);
    for (const Case& c : cases) {
        world.Advance(0.5f);
        EXPECT_GT(Input(), 0.5f) << c.what;
        c.stop->Raise();
        // Read with no world step since the event, so the stop handler itself has to clear the
        // animator value.
        EXPECT_FLOAT_EQ(Input(), 0.0f) << c.what;
        EXPECT_TRUE(move().isGameOver);
        const Vector3 at = child.root->transform().position();
        world.Advance(0.5f);
        EXPECT_LT(Vec3::Distance(child.root->transform().position(), at), 0.05f) << c.what;
        c.resume->Raise();
        world.Advance(0.5f);
        EXPECT_GT(Vec3::Distance(child.root->transform().position(), at), 1.0f) << c.what;
    }
}

class TpsMovementWarmUpTest : public TpsMovementTest {
  protected:
    // The flag must reach BuildChild, which runs in the base constructor, so it is passed up as an
    // argument; setting it here would come too late.
    TpsMovementWarmUpTest() : TpsMovementTest(true) {}
};

TEST_F(TpsMovementWarmUpTest, HeldStillUntilTheWarmUpEndsWhichAlsoShowsTheArrow) {
    Input::SetVirtualAxis("Vertical", 1);
    world.Advance(1.0f);
    EXPECT_LT(Vec3::Magnitude(child.root->transform().position()), 0.05f);
    EXPECT_FALSE(child.arrow->gameObject().activeSelf());
    WarmUpTimer::onWarmUpTimerCompleted.Raise();
    EXPECT_TRUE(child.arrow->gameObject().activeSelf());
    world.Advance(1.0f);
    EXPECT_GT(child.root->transform().position().z, 3.0f);
}

TEST_F(TpsMovementTest, CameraFollowsHeadingUntilInUseThenPitchStaysWithinLimits) {
    world.Advance(0.05f);
    EXPECT_FALSE(child.camera->use);
    world.Advance(0.1f);
    EXPECT_TRUE(child.camera->use) << "handed to the look input 0.1 s after the start";
    Input::SetVirtualAxis("Mouse Y", 1);
    Input::SetVirtualAxis("Mouse X", 1);
    world.Advance(3.0f);
    EXPECT_FLOAT_EQ(child.camera->tiltAngle, -35.0f);
    Input::SetVirtualAxis("Mouse Y", -1);
    world.Advance(3.0f);
    EXPECT_FLOAT_EQ(child.camera->tiltAngle, 35.0f);
    // Code that compares headings must not expect a value from 0 to 360.
    EXPECT_GT(child.camera->lookAngle, 360.0f) << "yaw is unbounded";
    // Walking forward with the camera turned walks where the camera looks.
    Input::SetVirtualAxis("Mouse X", 0);
    Input::SetVirtualAxis("Mouse Y", 0);
    world.Advance(0.5f);
    const Vector3 camForward = child.cameraObject->transform().forward();
    const Vector3 flat = Vec3::Normalized(Vector3(camForward.x, 0, camForward.z));
    Input::SetVirtualAxis("Vertical", 1);
    world.Step();
    EXPECT_GT(glm::dot(Vec3::Normalized(move().moveDirection()), flat), 0.99f);
    // The direction is the camera's forward with y dropped and its length left as it is. At a tilt
    // of 35 degrees about cos 35 = 0.82 remains, so it cannot be used as a unit vector.
    EXPECT_LT(Vec3::Magnitude(move().moveDirection()), 0.95f) << "pitched camera: shorter than 1";
}

}  // namespace
