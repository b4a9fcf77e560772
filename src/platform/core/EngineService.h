#pragma once
// An engine-wide service (physics world, nav mesh, tweens, audio mixer...) created on first use with
// Engine::Service<T>() and destroyed with the engine, after every object. Each hook runs at its slot of
// the frame; within a slot, services run in their fixed FrameOrder, whatever order they were created in.
namespace platform {

class Scene;

// A service's place within every slot of the frame it takes part in.
enum class FrameOrder : int {
    Input,       // end of frame: clears the keys pressed this frame
    Physics,     // fixed step: the physics step, then its trigger and contact messages
    Sdk,         // update: the SDK completions that came due
    Navigation,  // update: agents move
    Animation,   // update: animators advance; late update: the IK pass
    Tweens,      // tweens
    UI,          // late update: the UI-space 2D triggers, after the IK pass
    Triggers2D,
    Graphics,
    Audio,  // end of frame: the mixer
    Other,  // services made outside the engine (tests) run last, in the order they were made
};

class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual FrameOrder Order() const { return FrameOrder::Other; }
    virtual void OnFixedStep(float fixedDeltaTime) {}  // after FixedUpdate: physics step, then callbacks
    virtual void OnUpdate(float deltaTime) {}          // after Update: agents, animators
    virtual void OnTweens() {}                         // after routines and scheduled calls
    virtual void OnLateUpdate() {}                     // after LateUpdate: the IK pass
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}  // after end-of-frame routines, before destroys
    virtual void OnSceneUnloaded(Scene& scene) {}
};

}  // namespace platform
