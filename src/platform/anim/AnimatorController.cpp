/*
 * Builds a state machine description through the Add calls, then looks its entries up by hash and
 * checks the links between them. Transitions, conditions and curves refer to states and parameters
 * by name hash, not by pointer, so a transition may be added before its destination exists.
 * Validation is therefore meaningful once building is finished, and ValidateOnce runs it behind a
 * flag.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"

namespace platform {

AnimatorController::AnimatorController(std::string controllerName) : name_(std::move(controllerName)) {}

// Adding a known name changes its type and returns the existing entry with its defaults kept. The
// reference points into a vector, so set defaults through it before the next AddParameter, which
// may move the elements.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type) {
    const int hash = Animator::StringToHash(parameterName);
    for (auto& p : parameters_)
        if (p.nameHash == hash) {
            p.type = type;
            return p;
        }
    AnimatorControllerParameter p;
    p.nameHash = hash;
    p.name = std::move(parameterName);
    p.type = type;
    parameters_.push_back(std::move(p));
    return parameters_.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, float lengthSeconds, bool loop) {
    return states_.emplace_back(std::move(stateName), lengthSeconds, loop);
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destinationState) {
    return anyState_.emplace_back(std::move(destinationState));
}

// An unknown name logs a warning and leaves the current default in place.
void AnimatorController::SetDefaultState(std::string_view stateName) {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name() == stateName) {
            defaultState_ = static_cast<int>(i);
            return;
        }
    Debug::LogWarning("AnimatorController '" + name_ + "': default state '" + std::string(stateName) +
                      "' does not exist");
}

// Null with no states. Otherwise the index is in range, because it starts at 0 and is set only to
// the position of a state that was found.
const AnimatorState* AnimatorController::defaultState() const {
    return states_.empty() ? nullptr : &states_[static_cast<std::size_t>(defaultState_)];
}

// Accepts either hash, so "Walk" and "Base Layer.Walk" reach the same state. With duplicate names
// the first one added wins.
const AnimatorState* AnimatorController::FindState(int hash) const {
    for (const auto& s : states_)
        if (s.nameHash() == hash || s.fullPathHash() == hash) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    return FindState(Animator::StringToHash(stateName));
}

const AnimatorControllerParameter* AnimatorController::FindParameter(int nameHash) const {
    for (const auto& p : parameters_)
        if (p.nameHash == nameHash) return &p;
    return nullptr;
}

void AnimatorController::ValidateOnce() const {
    if (validated_) return;
    // Set before the check and not reset, so mistakes added later are not reported through this
    // path.
    validated_ = true;
    Validate();
}

int AnimatorController::Validate() const {
    int problems = 0;
    auto report = [&](const std::string& text) {
        Debug::LogWarning("AnimatorController '" + name_ + "': " + text);
        ++problems;
    };
    auto checkTransition = [&](const AnimatorStateTransition& t, const std::string& from) {
        if (!FindState(t.destinationHash()))
            report("transition from " + from + " to unknown state '" + t.destination() + "'");
        if (t.conditions().empty() && !t.hasExitTime)
            report("transition from " + from + " to '" + t.destination() +
                   "' has no condition and no exit time");
        for (const auto& c : t.conditions()) {
            const auto* p = FindParameter(c.parameterHash);
            if (!p) {
                report("transition from " + from + " to '" + t.destination() + "' tests unknown parameter '" +
                       c.parameter + "'");
                // The type check below dereferences p, so an unknown parameter has to end here.
                continue;
            }
            const bool flag = p->type == AnimatorControllerParameterType::Bool ||
                              p->type == AnimatorControllerParameterType::Trigger;
            // If and IfNot need a bool or trigger, Greater and Less a float or int, and the
            // equality modes an int. Equals on a Float parameter is therefore reported, while
            // Greater on an Int passes.
            const bool fits =
                (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot) ? flag
                : (c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less)
                    ? !flag
                    : p->type == AnimatorControllerParameterType::Int;
            if (!fits)
                report("transition from " + from + " to '" + t.destination() + "' tests parameter '" +
                       c.parameter + "' in a way its type does not allow");
        }
    };
    for (const auto& t : anyState_) checkTransition(t, "any state");
    for (const auto& s : states_) {
        for (const auto& t : s.transitions()) checkTransition(t, "'" + s.name() + "'");
        // Indexed because curves() holds just hashes; the readable name for the message sits at
        // the same index in curveNames_.
        for (std::size_t i = 0; i < s.curves().size(); ++i) {
            const auto* p = FindParameter(s.curves()[i].first);
            if (!p || p->type != AnimatorControllerParameterType::Float)
                report("state '" + s.name() + "' has curve '" + s.curveNames_[i] +
                       "' without a float parameter of that name");
        }
    }
    return problems;
}

}  // namespace platform
