// Engine, in sections:
//   helpers                class records of components, the frame lists' run functions
//   frame                  Tick: fixed steps, Starts, Update, services, routines, scheduled calls, tweens,
//                          LateUpdate, end of frame, destroys, scene load; the behaviour lists
//   objects and lifecycle  creating objects, Awake/OnEnable/OnDisable, activation, deferred destroys
//   scenes                 the registry, loading and unloading
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Assert.h"
#include "platform/core/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/detail/RoutineRunner.h"
#include "platform/core/detail/Scheduler.h"

namespace platform {

namespace {
Engine* current = nullptr;

}  // namespace

const std::vector<std::unique_ptr<GameObject>>& AllGameObjects() {
    return Engine::Current().Objects();
}

namespace detail {
const BehaviourClass* ClassOf(const Component& component) {
    return component.class_;
}
void SetClass(Component& component, const BehaviourClass& record) {
    component.class_ = &record;
}
std::uint32_t NextComponentTypeId() {
    static std::uint32_t next = 0;
    return next++;
}
ComponentType* TypeOf(const Component& component) {
    return component.type_;
}
void SetType(Component& component, ComponentType& type) {
    component.type_ = &type;
}
}  // namespace detail

namespace {
// A behaviour without a class record is called through its virtual hooks in every list.
std::size_t VirtualUpdate(detail::HookList& list, std::size_t at, std::size_t count) {
    return detail::RunSameClass(list, at, count, &VirtualUpdate, [](Behaviour& b) { b.Update(); });
}
std::size_t VirtualFixedUpdate(detail::HookList& list, std::size_t at, std::size_t count) {
    return detail::RunSameClass(list, at, count, &VirtualFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}
std::size_t VirtualLateUpdate(detail::HookList& list, std::size_t at, std::size_t count) {
    return detail::RunSameClass(list, at, count, &VirtualLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}
std::size_t VirtualAnimatorIK(detail::HookList& list, std::size_t at, std::size_t count) {
    return detail::RunSameClass(list, at, count, &VirtualAnimatorIK, [](Behaviour& b) { b.OnAnimatorIK(0); });
}
constexpr detail::HookRun kVirtualCalls[] = {&VirtualUpdate, &VirtualFixedUpdate, &VirtualLateUpdate,
                                             &VirtualAnimatorIK};
constexpr std::uint32_t kListHooks[] = {detail::kUpdateHook, detail::kFixedUpdateHook,
                                        detail::kLateUpdateHook, detail::kAnimatorIKHook};

// What a list slot calls for this behaviour once it has started.
detail::HookRun CallFor(const Behaviour& b, int list) {
    const detail::BehaviourClass* c = detail::ClassOf(b);
    if (!c || list == 3) return kVirtualCalls[list];  // the IK pass calls its behaviours itself
    return list == 0 ? c->update : list == 1 ? c->fixedUpdate : c->lateUpdate;
}

// Whether the behaviour's class overrides the list's hook (decided once per class, so an override that
// calls the base hook keeps being called).
// Without a record, `unused` (the hooks its virtual table leaves at the base) decides.
bool WantsList(const Behaviour& b, int list, std::uint8_t unused) {
    if (const detail::BehaviourClass* c = detail::ClassOf(b)) return (c->overrides & kListHooks[list]) != 0;
    constexpr std::uint8_t kUnusedBits[] = {1, 2, 4, 8};  // Behaviour::Hook, list by list
    return !(unused & kUnusedBits[list]);
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      scheduler_(std::make_unique<Scheduler>()),
      routines_(std::make_unique<RoutineRunner>()) {
    if (current) Misuse("an Engine already exists; tear the old one down before making a new one");
    current = this;
    ClassState::ResetAll();
    Random::InitState(options_.seed);
    Debug::ClearCaptured();
    Debug::SetCapture(options_.captureLog);
    Debug::SetEcho(options_.echoLog);
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    ddolScene_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    tearingDown_ = true;
    // Objects go first (their OnDisable/OnDestroy may still talk to services), then the services.
    for (auto& object : objects_)
        if (!object->transform().parent()) destroyQueue_.push_back(object.get());
    ProcessDestroys();
    objects_.clear();
    routines_->Clear();
    scheduler_->Clear();
    frameOrder_.clear();
    while (!services_.empty()) services_.pop_back();
    serviceIndex_.clear();
    ClassState::ResetAll();
    current = nullptr;
}

std::size_t Engine::ScheduledCallCount() const {
    return scheduler_->PendingCount();
}
std::size_t Engine::RoutineCount() const {
    return routines_->Count();
}

Engine& Engine::Current() {
    if (!current) Misuse("no Engine exists; create a platform::Engine before using engine objects");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

// ---- frame -----------------------------------------------------------------------------------------

void Engine::Tick(float realDeltaSeconds) {
    if (inFrame_) Misuse("Engine::Tick was called from inside a frame");
    struct FrameFlag {
        bool& flag;
        explicit FrameFlag(bool& f) : flag(f) { flag = true; }
        ~FrameFlag() { flag = false; }
    } frame(inFrame_);
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    auto& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = realDeltaSeconds;
    c.unscaledTime += realDeltaSeconds;
    c.realtime += realDeltaSeconds;
    c.deltaTime = std::min(realDeltaSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;

    // Fixed steps catch up with scaled time, at most maximumDeltaTime worth per frame.
    c.fixedAccumulator += c.deltaTime;
    const double maxSteps = std::max(1.0, std::ceil(double(c.maximumDeltaTime) / c.fixedDeltaTime));
    int steps = 0;
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && steps < maxSteps) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ++steps;
        inFixedStep_ = true;
        RunList(kFixedList);
        RunServices([&](EngineService& s) { s.OnFixedStep(c.fixedDeltaTime); });
        inFixedStep_ = false;
    }
    if (steps >= maxSteps) c.fixedAccumulator = std::min(c.fixedAccumulator, double(c.fixedDeltaTime));

    RunPendingStarts();
    RunList(kUpdateList);
    RunServices([&](EngineService& s) { s.OnUpdate(c.deltaTime); });
    routines_->ResumeDue(false);
    scheduler_->RunDue(c.time);
    RunServices([](EngineService& s) { s.OnTweens(); });
    RunList(kLateList);
    RunServices([](EngineService& s) { s.OnLateUpdate(); });
    RunServices([](EngineService& s) { s.OnRender(); });
    routines_->ResumeDue(true);
    RunServices([](EngineService& s) { s.OnEndOfFrame(); });
    ProcessDestroys();
    if (pendingLoad_) {
        auto request = std::move(*pendingLoad_);
        pendingLoad_.reset();
        int index = std::holds_alternative<int>(request) ? std::get<int>(request)
                                                         : SceneIndex(std::get<std::string>(request));
        if (index < 0 || index >= SceneCount()) {
            Debug::LogError(std::holds_alternative<int>(request)
                                ? "Scene with build index " + std::to_string(std::get<int>(request)) +
                                      " couldn't be loaded because it is not registered"
                                : "Scene '" + std::get<std::string>(request) +
                                      "' couldn't be loaded because it is not registered");
        } else {
            LoadScene(index);
        }
    }
    if (listsDirty_) CompactLists();
}

template <class Fn>
void Engine::RunServices(Fn&& fn) {
    if (servicesUnsorted_) {
        std::stable_sort(
            frameOrder_.begin(), frameOrder_.end(),
            [](const EngineService* a, const EngineService* b) { return a->Order() < b->Order(); });
        servicesUnsorted_ = false;
    }
    const std::size_t count = frameOrder_.size();
    for (std::size_t i = 0; i < count; ++i) fn(*frameOrder_[i]);
}

// One walk over a dense list of (behaviour, run) entries, a class's run calling its behaviours in a row: a
// behaviour's memory is only touched by its own hook. Entries are let go (run nulled) when the behaviour is
// disabled or doomed, and compacted at the end of the frame; behaviours enabled during the walk start next
// frame.
void Engine::RunList(List list) {
    auto& items = lists_[list];
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count;) {
        const detail::HookRun run = items[i].run;
        i = run ? run(items, i, count) : i + 1;
    }
}

void Engine::RunPendingStarts() {
    // Starts may enable more behaviours; those start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b || b->started_ || !b->live_ || b->destroying_) continue;
        b->started_ = true;
        b->Start();
        // Its list entries start calling once it has started (unless Start switched it off).
        for (int l = 0; l < kListCount; ++l)
            if (const std::int32_t slot = b->listSlot_[l]; slot >= 0 && b->live_ && !b->destroying_)
                lists_[l][static_cast<std::size_t>(slot)].run = CallFor(*b, l);
    }
    std::erase_if(pendingStart_, [](const Ref<Behaviour>& r) {
        Behaviour* b = r.get();
        return !b || b->started_;
    });
}

void Engine::CompactLists() {
    for (int l = 0; l < kListCount; ++l) {
        auto& items = lists_[l];
        std::size_t out = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].behaviour) continue;
            items[out] = items[i];
            items[out].behaviour->listSlot_[l] = static_cast<std::int32_t>(out);
            ++out;
        }
        items.resize(out);
    }
    listsDirty_ = false;
}

void Engine::AddToLists(Behaviour& b) {
    const std::uint8_t unused = detail::ClassOf(b) ? 0 : b.UnusedHooks();
    for (int l = 0; l < kListCount; ++l) {
        if (b.listSlot_[l] >= 0 || !WantsList(b, l, unused)) continue;
        b.listSlot_[l] = static_cast<std::int32_t>(lists_[l].size());
        lists_[l].push_back({&b, b.started_ ? CallFor(b, l) : nullptr});
    }
    if (!b.started_) pendingStart_.emplace_back(&b);
}

void Engine::RemoveFromLists(Behaviour& b) {
    for (int l = 0; l < kListCount; ++l) {
        if (b.listSlot_[l] < 0) continue;
        lists_[l][static_cast<std::size_t>(b.listSlot_[l])] = {};
        b.listSlot_[l] = -1;
        listsDirty_ = true;
    }
}

// ---- objects and lifecycle -----------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *object;
    ref.scene_ = activeScene_;
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = &ref;
    detail::SetType(*transform, detail::ComponentTypeOf<Transform>());
    ref.transform_ = transform.get();
    ref.components_.push_back(std::move(transform));
    objects_.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void Engine::OnComponentAttached(Component& component) {
    ++detail::componentEpoch;
    auto* b = detail::ComponentAs<Behaviour>(&component);
    if (!b) return;
    if (buildDepth_ > 0) {
        if (!b->queuedForActivation_) {
            b->queuedForActivation_ = true;
            pendingActivation_.emplace_back(b);
        }
        return;
    }
    if (component.gameObject().activeInHierarchy()) Activate(*b);
}

void Engine::Activate(Behaviour& b) {
    if (b.destroying_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    if (b.enabled_ && !b.live_ && !b.destroying_ && b.gameObject().activeInHierarchy()) {
        b.live_ = true;
        AddToLists(b);
        b.OnEnable();
    }
}

void Engine::Deactivate(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    RemoveFromLists(b);
    b.OnDisable();
}

void Engine::PropagateActive(GameObject& root, bool nowActive) {
    if (buildDepth_ > 0 && nowActive) {
        for (auto* b : root.GetComponentsInChildren<Behaviour>(false))
            if (!b->queuedForActivation_) {
                b->queuedForActivation_ = true;
                pendingActivation_.emplace_back(b);
            }
        return;
    }
    // Parent first, then children in order; a child switched off by itself stays as it is.
    std::vector<Behaviour*> behaviours;
    for (auto& c : root.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (auto* b : behaviours) {
        if (nowActive) {
            Activate(*b);
        } else {
            Deactivate(*b);
            if (b->runningRoutines_ > 0) routines_->StopAll(*b);
        }
    }
    const auto children = root.transform().children();
    for (auto* child : children)
        if (child->gameObject().activeSelf_) PropagateActive(child->gameObject(), nowActive);
}

void Engine::EndBuild() {
    if (buildDepth_ <= 0) Misuse("EndBuild without a matching BeginBuild");
    if (--buildDepth_ == 0) FlushActivations();
}

void Engine::FlushActivations() {
    // Activation can create more objects; they join the end of this same pass.
    for (std::size_t i = 0; i < pendingActivation_.size(); ++i) {
        Behaviour* b = pendingActivation_[i].get();
        if (!b) continue;
        b->queuedForActivation_ = false;
        if (b->gameObject().activeInHierarchy()) Activate(*b);
    }
    pendingActivation_.clear();
}

void Engine::QueueDestroy(Object& target) {
    if (target.destroying_) return;
    target.destroying_ = true;
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        // Nothing of a doomed object gets frame calls for the rest of the frame.
        for (auto* t : go->GetComponentsInChildren<Transform>(true)) {
            t->gameObject().destroying_ = true;
            for (auto& c : t->gameObject().components_) {
                c->destroying_ = true;
                if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                    RemoveFromLists(*b);  // live until its OnDisable at the end of the frame
            }
        }
    } else if (auto* b = dynamic_cast<Behaviour*>(&target)) {
        RemoveFromLists(*b);  // live until its OnDisable at the end of the frame
    }
    destroyQueue_.push_back(&target);
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* target : batch) {
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*c);
            }
        }
        std::erase_if(objects_,
                      [](const std::unique_ptr<GameObject>& o) { return o->transform_ == nullptr; });
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.transform_) return;  // already gone with its parent
    // Children first, so a child's OnDestroy still sees its parent.
    const auto children = object.transform().children();
    for (auto* child : children) DestroyNow(child->gameObject());
    for (auto& c : object.components_) c->destroying_ = true;
    for (auto& c : object.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) Deactivate(*b);
    for (auto& c : object.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            routines_->StopAll(*b);
            scheduler_->CancelAll(*b);
            if (b->awoken_) b->OnDestroy();
        }
    if (auto* parent = object.transform().parent()) std::erase(parent->children_, &object.transform());
    for (Transform* t = object.transform().parent_; t; t = t->parent_)
        t->watchedBelow_ -= object.transform().watchedBelow_;
    object.transform().parent_ = nullptr;
    ++detail::componentEpoch;
    // Components go in reverse order of addition, the Transform last.
    while (!object.components_.empty()) object.components_.pop_back();
    object.transform_ = nullptr;  // marks the object for removal from objects_
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (!owner.transform_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Deactivate(*b);
        routines_->StopAll(*b);
        scheduler_->CancelAll(*b);
        if (b->awoken_) b->OnDestroy();
    }
    ++detail::componentEpoch;
    std::erase_if(owner.components_,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Engine::MarkDontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    root.gameObject().scene_ = ddolScene_;
}

// ---- scenes ---------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& s : sceneRegistry_)
        if (s.name == name) {
            s.builder = std::move(builder);
            return;
        }
    sceneRegistry_.push_back({std::move(name), std::move(builder)});
}

int Engine::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sceneRegistry_.size(); ++i)
        if (sceneRegistry_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::RequestSceneLoad(std::variant<std::string, int> scene) {
    pendingLoad_ = std::move(scene);
}

void Engine::LoadSceneNow(std::string_view name) {
    if (inFrame_ || buildDepth_ > 0)
        Misuse(
            "LoadSceneNow was called inside a frame or a scene build; use SceneManager::LoadScene, which "
            "loads at the end of the frame");
    const int index = SceneIndex(name);
    if (index < 0) Misuse("LoadSceneNow: scene '" + std::string(name) + "' is not registered");
    LoadScene(index);
}

void Engine::UnloadScene(Scene& scene) {
    // An OnDestroy may create objects in the scene being unloaded; they go with it too.
    for (bool found = true; found;) {
        found = false;
        for (auto& object : objects_)
            if (!object->destroying_ && !object->transform().parent() && object->scene_ == &scene) {
                QueueDestroy(*object);
                found = true;
            }
        ProcessDestroys();
    }
    scene.loaded_ = false;
    RunServices([&](EngineService& s) { s.OnSceneUnloaded(scene); });
}

void Engine::LoadScene(int buildIndex) {
    Scene* old = activeScene_;
    UnloadScene(*old);
    std::erase_if(scenes_, [old](const std::unique_ptr<Scene>& s) { return s.get() == old; });
    const auto& entry = sceneRegistry_[static_cast<std::size_t>(buildIndex)];
    scenes_.push_back(std::make_unique<Scene>(entry.name, buildIndex));
    activeScene_ = scenes_.back().get();
    BeginBuild();
    entry.builder();
    EndBuild();
    sceneLoaded_.Invoke(*activeScene_);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : Engine::Current().Objects())
        if (!object->IsDestroying() && !object->transform().parent() && object->scene_ == this)
            roots.push_back(object.get());
    return roots;
}

}  // namespace platform
