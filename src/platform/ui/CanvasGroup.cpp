/*
 * Combines the opacity and input switches of nested groups, either by walking up from an object or
 * one level at a time for a caller that already holds the state above.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void CanvasGroup::SetAlpha(float value) {
    alpha_ = value >= 0 ? std::min(value, 1.0f) : 0.0f;  // also catches NaN
}

CanvasGroup::State CanvasGroup::Apply(const State& above) const {
    // With 0.5 above and 0.8 here the result is 0.4, or 0.8 when parents are ignored.
    State base = ignoreParentGroups ? State{} : above;
    return {base.alpha * alpha_, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::EffectiveFor(const GameObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled or dying group is skipped whole, so its ignoreParentGroups cannot end the
            // walk.
            if (!group || !group->enabled() || group->IsDestroying()) continue;
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

}  // namespace platform
