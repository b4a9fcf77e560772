#pragma once
// The description of an animator's state machine that a scene builder sets up and animators share:
// parameters with defaults, states (the first added is the default), their transitions, and the
// transitions that may leave any state. One layer, named "Base Layer".
//
//   auto controller = std::make_shared<AnimatorController>("Child");
//   controller->AddParameter("Input", AnimatorControllerParameterType::Float);
//   controller->AddParameter("Cry", AnimatorControllerParameterType::Trigger);
//   auto& idle = controller->AddState("Idle", 2.0f);
//   controller->AddState("Walk", 1.0f);
//   idle.AddTransition("Walk").AddCondition(AnimatorConditionMode::Greater, 0.1f, "Input");
//   controller->AddAnyStateTransition("Cry").AddCondition(AnimatorConditionMode::If, 0, "Cry");
//   animator.SetController(controller);
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorControllerParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorStateTransition.h"

namespace platform {

class AnimatorController {
  public:
    explicit AnimatorController(std::string controllerName = "AnimatorController");

    AnimatorControllerParameter& AddParameter(std::string parameterName,
                                              AnimatorControllerParameterType type);
    AnimatorState& AddState(std::string stateName, float lengthSeconds = 1.0f, bool loop = true);
    AnimatorStateTransition& AddAnyStateTransition(std::string destinationState);
    void SetDefaultState(std::string_view stateName);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
    const AnimatorState* defaultState() const;
    const AnimatorState* FindState(int nameOrFullPathHash) const;
    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorControllerParameter* FindParameter(int nameHash) const;

    // Logs each mistake in the description (unknown states or parameters, wrong parameter types, a
    // transition that can never be taken), naming this controller. Animators check when given one.
    int Validate() const;
    // Validate, the first time only: animators sharing a controller report its mistakes once.
    void ValidateOnce() const;

    bool ikPass = true;  // run OnAnimatorIK on the animated object each frame

  private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    int defaultState_ = 0;
    mutable bool validated_ = false;
};

}  // namespace platform
