/*
 * Steps the registered animators, then the animations, then the particle systems, by scaled or
 * unscaled time as the component's own setting asks. Removal nulls the slot and raises a shared
 * dirty flag instead of shrinking the list, so indices stay put while a pass is running. Both
 * passes end by erasing the null slots.
 */
#include "platform/anim/detail/AnimationService.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Time.h"

namespace platform::detail {

template <class T>
void AnimationService::Erase(std::vector<T*>& list, T& item, bool& dirty) {
    for (auto& slot : list)
        if (slot == &item) {
            slot = nullptr;
            dirty = true;
        }
}

void AnimationService::Remove(Animator& a) {
    Erase(animators_, a, dirty_);
}
void AnimationService::Remove(Animation& a) {
    Erase(animations_, a, dirty_);
}
void AnimationService::Remove(ParticleSystem& p) {
    Erase(particles_, p, dirty_);
}

void AnimationService::Compact() {
    if (!dirty_) return;
    std::erase(animators_, nullptr);
    std::erase(animations_, nullptr);
    std::erase(particles_, nullptr);
    dirty_ = false;
}

void AnimationService::OnUpdate(float deltaTime) {
    const float unscaled = Time::unscaledDeltaTime();
    // Indexing, not iterators, because a component added mid-pass may make push_back reallocate
    // the list. The size is read again on each turn, so an animator added here is stepped in the
    // same pass.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i])
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
    for (std::size_t i = 0; i < animations_.size(); ++i)
        if (Animation* a = animations_[i]) a->Advance(a->useUnscaledTime ? unscaled : deltaTime);
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i]) p->Advance(p->main.useUnscaledTime ? unscaled : deltaTime);
    Compact();
}

void AnimationService::OnLateUpdate() {
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->RunIKPass();
    Compact();
}

}  // namespace platform::detail
