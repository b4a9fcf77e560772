#pragma once
// The engine: owns every object, the scenes, the clock, the scheduled calls, the routines and the
// services, and runs one frame per Tick in the order game programmers expect:
//   fixed steps (FixedUpdate, the physics step and its messages) -> pending Starts -> Update ->
//   services' update (SDK deliveries, agents, animators) -> routines -> scheduled calls -> tweens ->
//   LateUpdate -> services' late update (IK pass, UI-space 2D triggers) -> render hook ->
//   end-of-frame routines -> deferred destroys -> deferred scene load.
// Within each step the services run in their FrameOrder. Destroys and scene loads only take effect at
// the end, so no list changes while it is walked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {

class Scheduler;
class RoutineRunner;

struct EngineOptions {
    std::uint64_t seed = 0x5eed;
    bool captureLog = true;
    bool echoLog = true;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // One frame of realDeltaSeconds of the engine's unscaled clock.
    void Tick(float realDeltaSeconds);

    template <class T>
    T& Service() {
        auto it = serviceIndex_.find(typeid(T));
        if (it != serviceIndex_.end()) return static_cast<T&>(*it->second);
        auto created = std::make_unique<T>();
        T& ref = *created;
        serviceIndex_.emplace(typeid(T), &ref);
        frameOrder_.push_back(&ref);
        servicesUnsorted_ = true;
        services_.push_back(std::move(created));
        return ref;
    }
    template <class T>
    T* FindService() {
        auto it = serviceIndex_.find(typeid(T));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Object creation during a build defers Awake/OnEnable until the outermost build ends, so a
    // builder can set fields and wire references first, as a scene file would.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Every object of the loaded scenes, in creation order (destroyed ones until the end of the frame).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    // Pending scheduled calls and running routines, for tests and the developer overlay.
    std::size_t ScheduledCallCount() const;
    std::size_t RoutineCount() const;

    // Load a registered scene right now (the app's first scene, tests); not from inside a frame.
    void LoadSceneNow(std::string_view name);

    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        double fixedAccumulator = 0;
        int frameCount = 0;
    };
    Clock& clock() { return clock_; }

  private:
    // Used by the core's own classes only.
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    friend class Routine;
    friend class Time;
    friend class Scene;
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);
    friend void DontDestroyOnLoad(GameObject& object);
    GameObject& CreateObject(std::string name, Transform* parent);
    void OnComponentAttached(Component& component);
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void PropagateActive(GameObject& root, bool nowActive);
    void QueueDestroy(Object& target);
    void MarkDontDestroyOnLoad(GameObject& object);
    void RequestSceneLoad(std::variant<std::string, int> scene);
    void RegisterScene(std::string name, SceneBuilder builder);
    int SceneIndex(std::string_view name) const;
    int SceneCount() const { return static_cast<int>(sceneRegistry_.size()); }
    Scene& ActiveScene() { return *activeScene_; }
    Scene& DontDestroyScene() { return *ddolScene_; }
    Notifier<Scene&>& SceneLoaded() { return sceneLoaded_; }
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    bool InFixedStep() const { return inFixedStep_; }

    enum List { kUpdateList, kFixedList, kLateList, kIKList, kListCount };
    void AddToLists(Behaviour& b);
    void RemoveFromLists(Behaviour& b);
    void RunList(List list);
    void CompactLists();
    void RunPendingStarts();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadScene(Scene& scene);
    void LoadScene(int buildIndex);
    void FlushActivations();
    // Runs fn on every service in frame order; a service made meanwhile joins from the next slot.
    template <class Fn>
    void RunServices(Fn&& fn);

    EngineOptions options_;
    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* ddolScene_ = nullptr;
    std::vector<detail::HookEntry> lists_[kListCount];  // dense (behaviour, call) walks
    bool listsDirty_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Behaviour>> pendingActivation_;
    std::vector<Object*> destroyQueue_;
    std::optional<std::variant<std::string, int>> pendingLoad_;
    struct RegisteredScene {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<RegisteredScene> sceneRegistry_;
    Notifier<Scene&> sceneLoaded_;
    int buildDepth_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    std::vector<std::unique_ptr<EngineService>> services_;  // in creation order: torn down in reverse
    std::vector<EngineService*> frameOrder_;                // by FrameOrder, sorted at the next slot
    bool servicesUnsorted_ = false;
    std::unordered_map<std::type_index, EngineService*> serviceIndex_;
};

// RAII build scope: Awake/OnEnable of what is created inside run when it closes.
class BuildScope {
  public:
    BuildScope() { Engine::Current().BeginBuild(); }
    ~BuildScope() { Engine::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace platform
