/*
 * Stores a transition's destination and conditions with their name hashes computed up front, so
 * lookups need no string work.
 */
#include "platform/anim/AnimatorStateTransition.h"

#include "platform/anim/Animator.h"

namespace platform {

AnimatorStateTransition::AnimatorStateTransition(std::string destinationState)
    : destination_(std::move(destinationState)), destinationHash_(Animator::StringToHash(destination_)) {}

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    AnimatorCondition c;
    c.mode = mode;
    c.threshold = threshold;
    // Hash before the move on the next line, which gives up the parameter's text.
    c.parameterHash = Animator::StringToHash(parameter);
    c.parameter = std::move(parameter);
    conditions_.push_back(std::move(c));
    return *this;
}

}  // namespace platform
