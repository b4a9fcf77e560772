/*
 * Builds a state's name hashes once, so lookups compare integers, and collects its transitions and
 * curves. Curves are keyed by parameter hash, with their names kept in a parallel list.
 */
#include "platform/anim/AnimatorState.h"

#include "platform/anim/Animator.h"

namespace platform {

AnimatorState::AnimatorState(std::string stateName, float lengthSeconds, bool looping)
    : length(lengthSeconds),
      loop(looping),
      name_(std::move(stateName)),
      nameHash_(Animator::StringToHash(name_)),
      fullPathHash_(Animator::StringToHash("Base Layer." + name_)) {}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destinationState) {
    return transitions_.emplace_back(std::move(destinationState));
}

AnimatorState& AnimatorState::AddCurve(std::string parameter, AnimationCurve curve) {
    const int hash = Animator::StringToHash(parameter);
    for (auto& [h, c] : curves_)
        if (h == hash) {
            // Replacing in place leaves the curve's index, and so its entry in curveNames_, valid.
            c = std::move(curve);
            return *this;
        }
    curves_.emplace_back(hash, std::move(curve));
    curveNames_.push_back(std::move(parameter));
    return *this;
}

const AnimationCurve* AnimatorState::FindCurve(int parameterHash) const {
    for (const auto& [h, c] : curves_)
        if (h == parameterHash) return &c;
    return nullptr;
}

}  // namespace platform
