// The animator through the real loop: damped floats, trigger/bool/int/float transitions and their
// timing, cross-fades, exit times, curve-driven parameters, unknown names, and the IK pass's place in
// the frame.
#include "platform/anim/Animator.h"
#include "platform/testing/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

using namespace platform;

// The child's controller, much as a scene builder would describe it.
std::shared_ptr<AnimatorController> ChildController() {
    auto c = std::make_shared<AnimatorController>("Child");
    c->AddParameter("Input", AnimatorControllerParameterType::Float);
    c->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Cry", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Movement", AnimatorControllerParameterType::Trigger);
    // The default has to be true: Idle leaves for Laugh as soon as Grounded is off, so a false
    // default would move the animator on the first frame.
    c->AddParameter("Grounded", AnimatorControllerParameterType::Bool).defaultBool = true;
    c->AddParameter("Pose", AnimatorControllerParameterType::Int);
    c->AddParameter("LeftFoot", AnimatorControllerParameterType::Float);
    // The animator starts in this state, the first one added.
    auto& idle = c->AddState("Idle", 2.0f);
    auto& walk = c->AddState("Walk", 1.0f);
    // Lengths are in seconds, and false keeps the state from looping, so a jump has an end for its
    // exit time to meet.
    auto& jump = c->AddState("Jump", 0.5f, false);
    auto& cry = c->AddState("Cry", 1.0f);
    c->AddState("Laugh", 1.0f);
    // AddCondition hands back the transition, so duration belongs to the transition; 0 switches at
    // once without a cross-fade. Greater and Less are both strict, so at exactly 0.1 neither Idle
    // nor Walk is left.
    idle.AddTransition("Walk").AddCondition(AnimatorConditionMode::Greater, 0.1f, "Input").duration = 0;
    walk.AddTransition("Idle").AddCondition(AnimatorConditionMode::Less, 0.1f, "Input").duration = 0;
    // Two separate transitions lead to Laugh, so either condition is enough by itself.
    idle.AddTransition("Laugh").AddCondition(AnimatorConditionMode::Equals, 3, "Pose").duration = 0;
    idle.AddTransition("Laugh").AddCondition(AnimatorConditionMode::IfNot, 0, "Grounded").duration = 0;
    // No condition is set, so the exit time alone ends the jump: 1.0 is the full length, reached
    // after 0.5 s.
    auto& land = jump.AddTransition("Idle");
    land.hasExitTime = true;
    land.exitTime = 1.0f;
    land.duration = 0;
    // This is the only transition here that takes time, which makes it the one the cross-fade test
    // can watch halfway.
    cry.AddTransition("Idle").AddCondition(AnimatorConditionMode::If, 0, "Movement").duration = 0.2f;
    c->AddAnyStateTransition("Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump").duration = 0;
    c->AddAnyStateTransition("Cry").AddCondition(AnimatorConditionMode::If, 0, "Cry").duration = 0;
    // The value climbs to 1 at the middle of the walk and falls back, so 0.2 in gives 0.4 and 0.3
    // in gives 0.6.
    walk.AddCurve("LeftFoot", AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}, CurveInterpolation::Linear));
    return c;
}

class Animators : public ::testing::Test {
  protected:
    // The world is declared first because members are built in order, and the objects below need a
    // running engine.
    TestWorld world;
    Engine& engine = world.engine();
    GameObject& model = GameObject::Create("Model");
    Animator& anim = model.AddComponent<Animator>();
    void SetUp() override { anim.SetController(ChildController()); }
    // With the default step, 50 frames make one second.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // During a cross-fade this still names the state being left; the one being entered is read as
    // the next state.
    std::string State() const { return anim.GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(Animators, ADampedFloatApproachesItsTargetWithoutOvershootAndAPlainSetJumps) {
    std::vector<float> seen;
    for (int i = 0; i < 50; ++i) {
        // The arguments are target, damp time and step. Each call moves the value by its own 0.02
        // s and no engine frame runs, so 50 calls stand for one second.
        anim.SetFloat("Input", 1.0f, 0.1f, 0.02f);
        seen.push_back(anim.GetFloat("Input"));
    }
    EXPECT_GT(seen[0], 0.0f);
    EXPECT_LT(seen[0], 0.1f);  // one step of a 0.1 s damp moves a little
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_LE(seen.back(), 1.0f);
    // Index 4 is the fifth call, 5 * 0.02 = 0.1 s. The rate is 2 / 0.1 = 20 per second, so the
    // exponent is 2 and the value about 0.594.
    EXPECT_NEAR(seen[4], 1 - 3 * std::exp(-2.0f), 0.01f);  // critically damped, 0.1 s in: 1 - (1 + 2) e^-2
    EXPECT_GT(seen[24], 0.95f);                            // 0.5 s in, nearly there
    anim.SetFloat("Input", 0.0f);                          // a stop event zeroes it at once
    EXPECT_EQ(anim.GetFloat("Input"), 0.0f);
    anim.SetFloat("Input", 1.0f, 0.1f, 0.02f);  // and the damping starts afresh from rest
    // Matching the very first step shows that the plain set cleared the damping's speed as well as
    // the value.
    EXPECT_NEAR(anim.GetFloat("Input"), seen[0], 1e-6f);
}

TEST_F(Animators, ATriggerTakesItsTransitionInTheSameFrameAndIsConsumed) {
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    anim.SetTrigger("Jump");
    // A trigger reads as a bool that stays true until a transition consumes it.
    EXPECT_TRUE(anim.GetBool("Jump"));
    Frames(1);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    // The name is accepted alone or with its layer in front.
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Jump"));
    EXPECT_FALSE(anim.GetBool("Jump"));
    // A half-second jump lands by its exit time.
    Frames(24);
    EXPECT_EQ(State(), "Jump");
    // The frame that entered Jump adds no time to it, so 24 frames give 0.48 s of 0.5 s, or 0.96;
    // the next one reaches the exit time.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.96f, 1e-4f);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(Animators, ConditionsOfEachParameterKindDecideTransitions) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*set)(Animator&);
        const char* expected;
    };
    const Case cases[] = {
        {"float above its threshold", [](Animator& a) { a.SetFloat("Input", 0.5f); }, "Walk"},
        {"float at its threshold stays", [](Animator& a) { a.SetFloat("Input", 0.1f); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("Pose", 3); }, "Laugh"},
        {"int not equal", [](Animator& a) { a.SetInteger("Pose", 2); }, "Idle"},
        {"bool off", [](Animator& a) { a.SetBool("Grounded", false); }, "Laugh"},
        {"any-state trigger", [](Animator& a) { a.SetTrigger("Cry"); }, "Cry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from Idle with neutral parameters. No frame runs between these calls,
        // so no transition can fire on a half-reset set; a trigger needs no reset because its own
        // case consumes it.
        anim.Play("Idle");
        anim.SetFloat("Input", 0);
        anim.SetInteger("Pose", 0);
        anim.SetBool("Grounded", true);
        c.set(anim);
        Frames(1);
        EXPECT_EQ(State(), c.expected);
    }
}

TEST_F(Animators, ACrossFadeReportsBothStatesUntilItEnds) {
    anim.SetTrigger("Cry");
    Frames(1);
    anim.SetTrigger("Movement");
    Frames(1);  // Cry -> Idle over 0.2 s
    ASSERT_TRUE(anim.IsInTransition(0));
    EXPECT_EQ(State(), "Cry");
    EXPECT_EQ(anim.GetNextAnimatorStateInfo(0).name, "Idle");
    // The trigger is used up when the fade starts, not when it ends.
    EXPECT_FALSE(anim.GetBool("Movement"));
    Frames(5);
    // Five frames are 0.1 s of the 0.2 s fade; the frame that began it adds nothing.
    EXPECT_NEAR(anim.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_FALSE(anim.IsInTransition(0));
    EXPECT_EQ(State(), "Idle");
    // Idle's clock runs during the fade, so it stands at 0.1 and not at 0 when it becomes current.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f / 2.0f,
                1e-4f);  // 0.2 s of a 2 s idle
}

TEST_F(Animators, SpeedScalesTimeAndACurveDrivesItsParameter) {
    anim.SetFloat("Input", 1);
    Frames(1);
    ASSERT_EQ(State(), "Walk");
    // Playing the state again puts it at its start, so the frame counts below are exact.
    anim.Play("Walk");
    EXPECT_TRUE(anim.IsParameterControlledByCurve("LeftFoot"));
    Frames(10);  // 0.2 of a 1 s walk
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    EXPECT_NEAR(anim.GetFloat("LeftFoot"), 0.4f, 1e-4f);
    anim.speed = 0.5f;
    Frames(10);
    // At half speed ten frames add 0.1 in place of 0.2.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    EXPECT_NEAR(anim.GetFloat("LeftFoot"), 0.6f, 1e-4f);
    anim.SetFloat("LeftFoot", 5.0f);  // refused: the curve owns it
    EXPECT_NEAR(anim.GetFloat("LeftFoot"), 0.6f, 1e-4f);
    anim.speed = 0;
    Frames(10);
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    anim.Play("Idle");
    // No frame has run since Play, so the parameter must go back to its default within that call.
    EXPECT_EQ(anim.GetFloat("LeftFoot"), 0.0f);  // a state without the curve gives the default
}

TEST_F(Animators, UnknownNamesAreReportedOnceAndIgnored) {
    anim.SetFloat("Speed", 2);
    anim.SetFloat("Speed", 3);
    EXPECT_EQ(anim.GetFloat("Speed"), 0.0f);
    // Two sets of the same missing parameter leave a single message, so a call made each frame
    // does not flood the log.
    EXPECT_EQ(Debug::CountLogged("Animator on 'Model': parameter 'Speed' does not exist"), 1);
    // Only the hash is passed, yet the message below names Grab, so StringToHash has to remember
    // the text behind an id.
    anim.SetTrigger(Animator::StringToHash("Grab"));
    EXPECT_TRUE(Debug::WasLogged("Animator on 'Model': parameter 'Grab' does not exist"));
    anim.SetTrigger("Input");
    EXPECT_TRUE(Debug::WasLogged("Animator on 'Model': parameter 'Input' is a Float, not a Trigger"));
    anim.Play("Dance");
    EXPECT_TRUE(Debug::WasLogged("Animator on 'Model': state 'Dance' could not be found"));
    EXPECT_EQ(State(), "Idle");

    // The transition has two faults, an unknown target and nothing to fire it. Both are reported
    // when the controller is set, before any frame runs.
    auto broken = std::make_shared<AnimatorController>("Broken");
    broken->AddState("A").AddTransition("B");
    Animator& other = GameObject::Create("Other").AddComponent<Animator>();
    other.SetController(broken);
    EXPECT_TRUE(Debug::WasLogged("AnimatorController 'Broken': transition from 'A' to unknown state 'B'"));
    EXPECT_TRUE(Debug::WasLogged(
        "AnimatorController 'Broken': transition from 'A' to 'B' has no condition and no exit time"));
}

TEST_F(Animators, DisablingResetsStatesAndParametersUnlessAskedToKeepThem) {
    anim.SetTrigger("Cry");
    // 7 is not the 3 that leads to Laugh, so the value only serves to show the reset.
    anim.SetInteger("Pose", 7);
    Frames(1);
    ASSERT_EQ(State(), "Cry");
    anim.SetEnabled(false);
    Frames(5);
    EXPECT_EQ(State(), "Cry");  // frozen while off
    anim.SetEnabled(true);
    // The reset happens on enabling, without a frame: the state still read Cry while the animator
    // was off.
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(anim.GetInteger("Pose"), 0);

    anim.keepAnimatorStateOnDisable = true;
    anim.SetTrigger("Cry");
    Frames(1);
    anim.SetEnabled(false);
    anim.SetEnabled(true);
    EXPECT_EQ(State(), "Cry");
}

// Records the frame's calls in order; sets IK goals only when asked.
class FrameOrder : public Behaviour {
  public:
    // Used without a null check, so it must be set before the first frame, and the vector must
    // outlive every frame that runs.
    std::vector<std::string>* log = nullptr;
    bool plantFeet = false;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnAnimatorIK(int layer) override {
        auto* a = GetComponent<Animator>();
        // An entry such as IK0:Jump holds the layer and the current state; +pending would show
        // that the Jump trigger had not been consumed when the pass ran.
        log->push_back("IK" + std::to_string(layer) + ":" + a->GetCurrentAnimatorStateInfo(0).name +
                       (a->GetBool("Jump") ? "+pending" : ""));
        if (plantFeet) {
            a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
            a->SetIKPosition(AvatarIKGoal::LeftFoot, {1, 0, 0});
            a->SetLookAtPosition({0, 1, 5});
            a->SetLookAtWeight(0.5f, 0.25f);
        }
    }
};

class Jumper : public Behaviour {
  public:
    // Set again every frame, so a trigger is waiting each time the animator is evaluated.
    void Update() override { GetComponent<Animator>()->SetTrigger("Jump"); }
};

TEST_F(Animators, TheIKPassRunsAfterLateUpdateOnTheAnimatorsObjectWithFreshWeights) {
    std::vector<std::string> log;
    auto& order = model.AddComponent<FrameOrder>();
    order.log = &log;
    order.plantFeet = true;
    auto& elsewhere = GameObject::Create("Elsewhere").AddComponent<FrameOrder>();
    elsewhere.log = &log;  // not on the animator's object: no IK call
    auto& muted = model.AddComponent<FrameOrder>();
    muted.log = &log;
    // Disabled before its first frame, so it must log nothing, neither updates nor an IK call.
    muted.SetEnabled(false);
    auto& foot = GameObject::Create("LeftFootBone", &model.transform());
    foot.transform().SetLocalPosition({-0.1f, 0.05f, 0});
    anim.SetBoneTransform(HumanBodyBones::LeftFoot, &foot.transform());
    model.AddComponent<Jumper>();

    Frames(1);  // starts everything
    // The first frame is dropped so that starting the components cannot affect the order compared
    // below.
    log.clear();
    Frames(1);
    // The trigger set in Update is taken by the animator before LateUpdate; IK sees the new state.
    const std::vector<std::string> expected = {"Update", "Update", "LateUpdate", "LateUpdate", "IK0:Jump"};
    // The two enabled recorders give two entries for each update, but only the one on the
    // animator's object gets the IK call.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(anim.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);
    EXPECT_EQ(anim.GetIKPosition(AvatarIKGoal::LeftFoot), Vector3(1, 0, 0));
    EXPECT_EQ(anim.lookAtWeight(), 0.5f);
    EXPECT_EQ(anim.lookAtBodyWeight(), 0.25f);

    order.plantFeet = false;
    Frames(1);
    EXPECT_EQ(anim.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);  // weights are per pass
    EXPECT_EQ(anim.lookAtWeight(), 0.0f);
    // With no goal set in this pass, the position falls back to the bone's own place, not to the
    // earlier (1, 0, 0).
    EXPECT_EQ(anim.GetIKPosition(AvatarIKGoal::LeftFoot), foot.transform().position());
    EXPECT_EQ(anim.GetBoneTransform(HumanBodyBones::LeftFoot), &foot.transform());
    EXPECT_EQ(anim.GetBoneTransform(HumanBodyBones::Head), nullptr);
    // The animator must not keep a pointer to the dead bone: after the next frame the lookup gives
    // null, as for a bone that was never assigned.
    Destroy(&foot);
    Frames(1);
    EXPECT_EQ(anim.GetBoneTransform(HumanBodyBones::LeftFoot), nullptr);
}

TEST(AnimatorHash, IdsAreStableAcrossCallsAndEngines) {
    const int id = Animator::StringToHash("Input");
    EXPECT_EQ(id, Animator::StringToHash("Input"));
    EXPECT_NE(id, Animator::StringToHash("input"));
    // The value does not fit a signed int, so the cast makes the expected id negative; ids may
    // have either sign.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));  // CRC-32 check value
}

}  // namespace
