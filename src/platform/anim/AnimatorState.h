#pragma once
// A state of an animator: a named motion of some length (its clip, which the renderer poses by name
// and normalized time), its outgoing transitions, and float curves keyed over its normalized time
// (0..1 of one loop) that drive the float parameters of the same name, e.g. a "LeftFoot" weight curve.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimatorStateTransition.h"

namespace platform {

class AnimatorState {
  public:
    AnimatorState(std::string stateName, float lengthSeconds, bool looping);

    AnimatorStateTransition& AddTransition(std::string destinationState);
    AnimatorState& AddCurve(std::string parameter, AnimationCurve curve);

    const std::string& name() const { return name_; }
    int nameHash() const { return nameHash_; }
    int fullPathHash() const { return fullPathHash_; }
    const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }
    const std::vector<std::pair<int, AnimationCurve>>& curves() const { return curves_; }
    const AnimationCurve* FindCurve(int parameterHash) const;

    float length;  // seconds of one loop of its motion
    bool loop;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying speed, empty for none
    std::string tag;

  private:
    std::string name_;
    int nameHash_;
    int fullPathHash_;
    std::deque<AnimatorStateTransition> transitions_;  // stable references while a builder adds more
    std::vector<std::pair<int, AnimationCurve>> curves_;
    std::vector<std::string> curveNames_;
    friend class AnimatorController;
};

}  // namespace platform
