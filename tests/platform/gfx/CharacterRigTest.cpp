// Character rigs: the parts each kind is made of, poses picked from the animator's state and blended
// over its cross-fade, the walk cycle driven by the speed parameter, held props and the look-at goal.
#include "platform/gfx/CharacterRig.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace platform;
using Pose = CharacterRig::Pose;

std::shared_ptr<AnimatorController> ChildController() {
    auto ctl = std::make_shared<AnimatorController>("Child");
    ctl->AddParameter("Input", AnimatorControllerParameterType::Float);
    ctl->AddParameter("Cry", AnimatorControllerParameterType::Trigger);
    ctl->AddState("Idle");
    ctl->AddState("Cry", 2.0f);
    ctl->AddAnyStateTransition("Cry").AddCondition(AnimatorConditionMode::If, 0, "Cry").duration = 0.4f;
    return ctl;
}

TEST(CharacterRig, EveryKindHasItsJointsAndSlots) {
    TestWorld world;
    using Kind = CharacterRig::Kind;
    for (Kind kind : {Kind::Child, Kind::Seeker, Kind::Bot, Kind::ValentineCharacter, Kind::Alligator}) {
        auto& go = GameObject::Create("Actor");
        auto& rig = CharacterRig::Build(go, kind, Color{0.2f, 0.6f, 0.3f, 1});
        for (const char* j : {"Hips", "Spine", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
            EXPECT_NE(rig.joint(j), nullptr) << j;
        }
        ASSERT_NE(rig.headSlot(), nullptr);
        ASSERT_NE(rig.handSlot(), nullptr);
        EXPECT_GT(go.GetComponentsInChildren<MeshRenderer>().size(), 8u);
        if (kind == Kind::Alligator) {
            EXPECT_NE(rig.joint("Jaw"), nullptr);
        }
    }
    // Grown-ups are taller than the child, whose head is the higher share of its height.
    auto& kid = CharacterRig::Build(GameObject::Create("Kid"), Kind::Child, Color::red);
    auto& seeker = CharacterRig::Build(GameObject::Create("Dad"), Kind::Seeker, Color::blue);
    EXPECT_GT(seeker.headSlot()->position().y, kid.headSlot()->position().y * 1.4f);
}

TEST(CharacterRig, StateNamesPickPoses) {
    struct Case {
        const char* state;
        float speed;
        Pose pose;
    } cases[] = {
        {"Idle", 0, Pose::Idle},      {"Idle", 0.8f, Pose::Locomotion}, {"Walk", 0, Pose::Locomotion},
        {"Run", 1, Pose::Locomotion}, {"Jump", 1, Pose::Jump},          {"Cry", 0, Pose::Cry},
        {"Laugh", 0, Pose::Laugh},    {"Grab", 0, Pose::Grab},          {"Busted", 0, Pose::Caught},
        {"CarryBox", 0, Pose::Carry}, {"idlePose", 0, Pose::Idle}};
    for (const auto& c : cases) EXPECT_EQ(CharacterRig::PoseForState(c.state, c.speed), c.pose) << c.state;
}

TEST(CharacterRig, AnimatorStatesBlendIntoPoses) {
    TestWorld world;
    auto& go = GameObject::Create("Child");
    auto& anim = go.AddComponent<Animator>();
    anim.SetController(ChildController());
    auto& rig = CharacterRig::Build(go, CharacterRig::Kind::Child, Color::red);
    world.Advance(0.5f);
    EXPECT_EQ(rig.currentPose(), Pose::Idle);
    EXPECT_GT(rig.poseWeight(Pose::Idle), 0.99f);
    Transform* arm = rig.joint("LeftArm");
    const Vector3 handAtRest = rig.joint("LeftArm")->Find("LeftHand")->position();

    anim.SetTrigger("Cry");
    world.Advance(0.2f);
    // Mid cross-fade both poses share the weight.
    EXPECT_GT(rig.poseWeight(Pose::Cry), 0.01f);
    EXPECT_GT(rig.poseWeight(Pose::Idle), 0.01f);
    world.Advance(1.0f);
    EXPECT_EQ(rig.currentPose(), Pose::Cry);
    EXPECT_GT(rig.poseWeight(Pose::Cry), 0.95f);
    // Crying brings the fists up to the face.
    const Vector3 hand = arm->Find("LeftHand")->position();
    EXPECT_GT(hand.y, handAtRest.y + 0.15f);
    EXPECT_GT(hand.z, handAtRest.z + 0.05f);
}

// The rig remembers which pose a state stands for; states seen again, a name that leaves the pose to
// the speed, and more states than it remembers still give the pose the name asks for.
TEST(CharacterRig, RevisitedStatesKeepTheirPoses) {
    TestWorld world;
    auto ctl = std::make_shared<AnimatorController>("Many");
    ctl->AddParameter("Input", AnimatorControllerParameterType::Float);
    for (const char* s : {"Idle", "Cry", "Laugh", "Jump", "Grab", "Busted"}) ctl->AddState(s);
    auto& go = GameObject::Create("Child");
    auto& anim = go.AddComponent<Animator>();
    anim.SetController(ctl);
    auto& rig = CharacterRig::Build(go, CharacterRig::Kind::Child, Color::red);
    struct Step {
        const char* state;
        float input;
        Pose pose;
    } steps[] = {{"Idle", 0, Pose::Idle},       {"Cry", 0, Pose::Cry},         {"Idle", 0, Pose::Idle},
                 {"Idle", 1, Pose::Locomotion}, {"Laugh", 1, Pose::Laugh},     {"Jump", 0, Pose::Jump},
                 {"Grab", 0, Pose::Grab},       {"Busted", 0, Pose::Caught},   {"Cry", 0, Pose::Cry},
                 {"Idle", 0, Pose::Idle},       {"Idle", 1, Pose::Locomotion}, {"Busted", 1, Pose::Caught}};
    for (const auto& s : steps) {
        anim.SetFloat("Input", s.input);
        anim.Play(s.state, 0, 0);
        world.Step();
        EXPECT_EQ(rig.currentPose(), s.pose) << s.state << " at " << s.input;
    }
}

TEST(CharacterRig, SpeedSwingsLegsAndLookAtTurnsTheHead) {
    TestWorld world;
    auto& go = GameObject::Create("Child");
    auto& anim = go.AddComponent<Animator>();
    anim.SetController(ChildController());
    auto& rig = CharacterRig::Build(go, CharacterRig::Kind::Child, Color::red);
    anim.SetFloat("Input", 1.0f);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        widest = std::max(widest, std::abs(Mathf::DeltaAngle(0, rig.joint("LeftLeg")->localEulerAngles().x)));
    }
    EXPECT_EQ(rig.currentPose(), Pose::Locomotion);
    EXPECT_GT(widest, 20.0f);

    // A held prop keeps the arms forward.
    auto& prop = GameObject::Create("Soda", rig.handSlot());
    (void)prop;
    world.Advance(0.5f);
    EXPECT_GT(rig.poseWeight(Pose::Carry), 0.4f);

    // A look-at goal to the child's right turns the head right (yaw towards +X).
    struct Looker : Behaviour {
        void OnAnimatorIK(int) override {
            auto* a = GetComponent<Animator>();
            a->SetLookAtPosition(transform().position() + Vector3(5, 1, 1));
            a->SetLookAtWeight(1);
        }
    };
    go.AddComponent<Looker>();
    anim.SetFloat("Input", 0.0f);
    world.Advance(0.5f);
    const float yaw = Mathf::DeltaAngle(0, rig.joint("Head")->localEulerAngles().y);
    EXPECT_GT(yaw, 40.0f);
}

// The pose's euler angles reach the joints as Quat::Euler would turn them (y, then x, then z), and a
// joint turned by something else between frames is set again.
TEST(CharacterRig, JointsTurnByTheirPoseAnglesEveryFrame) {
    TestWorld world;
    auto& go = GameObject::Create("Child");
    auto& anim = go.AddComponent<Animator>();
    anim.SetController(ChildController());
    auto& rig = CharacterRig::Build(go, CharacterRig::Kind::Child, Color::red);
    anim.SetTrigger("Cry");
    world.Advance(1.2f);
    ASSERT_EQ(rig.currentPose(), Pose::Cry);
    auto near = [](const Quaternion& a, const Quaternion& b) { return Quat::Angle(a, b) < 0.05f; };
    Transform& left = *rig.joint("LeftArm");
    Transform& right = *rig.joint("RightArm");
    EXPECT_TRUE(near(left.localRotation(), Quat::Euler(-120, 25, -10)));  // fists to the eyes
    EXPECT_TRUE(near(right.localRotation(), Quat::Euler(-120, -25, 10)));
    EXPECT_TRUE(near(rig.joint("LeftLeg")->localRotation(), Quat::identity));

    const Quaternion held = left.localRotation();
    left.SetLocalRotation(Quat::Euler(0, 90, 0));
    rig.joint("LeftLeg")->SetLocalRotation(Quat::Euler(45, 0, 0));
    world.Step();
    EXPECT_TRUE(near(left.localRotation(), held));
    EXPECT_TRUE(near(rig.joint("LeftLeg")->localRotation(), Quat::identity));
}

}  // namespace
