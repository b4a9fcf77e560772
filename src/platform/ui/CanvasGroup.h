#pragma once
// Opacity and input switch for a UI subtree. Effective values multiply (alpha) and AND (interactable,
// blocksRaycasts) over every enabled group from the element up, stopping after the first group that
// ignores its parent groups.
#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void SetAlpha(float value);  // clamped to [0, 1]; NaN reads as 0

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the groups that enclose object (its own included).
    static State EffectiveFor(const GameObject& object);
    // One group folded into the state of the groups above it.
    State Apply(const State& above) const;

  private:
    float alpha_ = 1;
};

}  // namespace platform
