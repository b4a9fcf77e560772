#pragma once
// A transition to another state: taken when all its conditions hold (and, with an exit time, when the
// source state's normalized time passes it). With no conditions it needs an exit time, or it is never
// taken. duration is the cross-fade, in seconds (or in the source state's lengths when
// hasFixedDuration is false); 0 switches at once.
#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace platform {

class AnimatorStateTransition {
  public:
    explicit AnimatorStateTransition(std::string destinationState);

    // Chainable: state.AddTransition("Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump").
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);

    const std::string& destination() const { return destination_; }
    int destinationHash() const { return destinationHash_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized; below 1 it applies on every loop
    float duration = 0.25f;
    bool hasFixedDuration = true;
    float offset = 0;                 // normalized time the destination starts at
    bool canTransitionToSelf = true;  // for any-state transitions

  private:
    std::string destination_;
    int destinationHash_;
    std::vector<AnimatorCondition> conditions_;
};

}  // namespace platform
