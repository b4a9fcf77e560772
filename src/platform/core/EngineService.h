#pragma once
// An engine-wide service (physics world, nav mesh, tweens, audio mixer...) created on first use with
// Engine::Service<T>() and destroyed with the engine, after every object. Each hook runs at its slot of
// the frame, in the order the services were created.
namespace platform {

class Scene;

class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual void OnFixedStep(float fixedDeltaTime) {}  // after FixedUpdate: physics step, then callbacks
    virtual void OnUpdate(float deltaTime) {}          // after Update: agents, animators
    virtual void OnTweens() {}                         // after routines and scheduled calls
    virtual void OnLateUpdate() {}                     // after LateUpdate: the IK pass
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}  // after end-of-frame routines, before destroys
    virtual void OnSceneUnloaded(Scene& scene) {}
};

}  // namespace platform
