#pragma once
// The engine service that advances animators, keyframe animations and particle systems after Update,
// and runs the animators' IK pass in the LateUpdate slot. Components register while enabled; a slot
// emptied during a pass (a handler disabled something) is skipped and compacted afterwards.
#include <vector>

#include "platform/core/EngineService.h"

namespace platform {
class Animator;
class Animation;
class ParticleSystem;
}  // namespace platform

namespace platform::detail {

class AnimationService : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Animation; }
    void Add(Animator& a) { animators_.push_back(&a); }
    void Remove(Animator& a);
    void Add(Animation& a) { animations_.push_back(&a); }
    void Remove(Animation& a);
    void Add(ParticleSystem& p) { particles_.push_back(&p); }
    void Remove(ParticleSystem& p);

    void OnUpdate(float deltaTime) override;
    void OnLateUpdate() override;

  private:
    template <class T>
    static void Erase(std::vector<T*>& list, T& item, bool& dirty);
    void Compact();

    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    std::vector<ParticleSystem*> particles_;
    bool dirty_ = false;
};

}  // namespace platform::detail
