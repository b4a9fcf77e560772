// Lifecycle order of behaviours run by the real engine loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticEvent.h"

using namespace platform;

namespace {

// Where recorders write, or null when nobody listens. Hooks may run outside a test body, so Note
// checks it first.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour {
  public:
    std::string id = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // The id is read at the time of the call, so a name given after AddComponent shows up in later
    // entries but not in an Awake that has already run.
    void Note(const char* what) {
        if (journal) journal->push_back(id + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &calls; }
    // Must happen before the fixture is destroyed. Members go in reverse order, so calls goes
    // before engine, and hooks run by the engine's teardown would otherwise write into a dead
    // vector.
    void TearDown() override { journal = nullptr; }
    // Empties the journal as it returns it, so each check sees only what happened since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    Engine engine{EngineOptions{.echoLog = false}};
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Tick(0.02f);
    // The fixed step comes before Start in a frame, so it skips a behaviour that has not started.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    engine.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersWakeUntilFieldsAreSet) {
    {
        // Without the scope, AddComponent would call Awake at once, with the id still "r". Waking
        // waits for the closing brace, by which time the fields are set.
        BuildScope scope;
        auto& go = GameObject::Create("a");
        auto& r = go.AddComponent<Recorder>();
        EXPECT_TRUE(Take().empty());
        r.id = "set";
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesCascade) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    // Switching off the parent makes the child inactive too, so the recorder added next is not
    // woken until the parent is switched on.
    parent.SetActive(false);
    child.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    engine.Tick(0.02f);
    EXPECT_TRUE(Take().empty()) << "an inactive behaviour gets no frame calls";
    parent.SetActive(true);
    engine.Tick(0.02f);
    // Awake does not come a second time. Start was still owed because the behaviour had not lived
    // through an active frame, and the fixed step is skipped since it comes before Start.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabled) {
    // Made on the heap so that it can end in mid-function with delete; a nested block would also
    // end the reference go, which is needed afterwards.
    BuildScope* scope = new BuildScope();
    auto& go = GameObject::Create("a");
    // Switched off before it wakes: Awake runs all the same when the scope ends, while OnEnable
    // waits for the first SetEnabled(true).
    go.AddComponent<Recorder>().SetEnabled(false);
    delete scope;
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
    go.GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    // A Ref turns false once its object is gone, while the plain references r and go dangle after
    // the second tick and must not be used there.
    Ref<Recorder> ref(&r);
    Ref<GameObject> goRef(&go);
    engine.Tick(0.02f);
    Take();
    Destroy(&go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(Take().empty());
    engine.Tick(0.02f);
    // No Update in this tick: an object destroyed between frames gets its two closing hooks and
    // nothing else.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>().id = "child";
    Ref<GameObject> childRef(&child);
    Take();
    Destroy(&parent);
    engine.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, BehaviourEnabledDuringUpdateStartsNextFrame) {
    struct Enabler : Behaviour {
        Recorder* other = nullptr;
        void Update() override { other->SetEnabled(true); }
    };
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    go.AddComponent<Enabler>().other = &r;
    // Drops the entries from building the object, including the OnDisable caused by switching r
    // off.
    Take();
    engine.Tick(0.02f);
    // OnEnable runs at once, inside the other behaviour's Update. Start and the frame calls wait
    // for the next tick, and even this frame's LateUpdate is skipped.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
    engine.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsObjectsMarkedToSurvive) {
    // The function builds the scene's objects when the scene is loaded. The id is set after
    // AddComponent and yet appears in "second.Awake" below, so waking waits until the builder has
    // finished.
    SceneManager::RegisterScene("First",
                                [] { GameObject::Create("inFirst").AddComponent<Recorder>().id = "first"; });
    SceneManager::RegisterScene(
        "Second", [] { GameObject::Create("inSecond").AddComponent<Recorder>().id = "second"; });
    engine.LoadSceneNow("First");
    auto& keeper = GameObject::Create("keeper");
    // Without this the keeper would go together with the first scene's objects.
    DontDestroyOnLoad(keeper);
    Take();
    SceneManager::LoadScene("Second");
    // LoadScene only asks for the change; the active scene stays the same until the tick.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    engine.Tick(0.02f);
    auto calls = Take();
    // The first scene's frame runs, then it goes, then the second one wakes.
    ASSERT_GE(calls.size(), 4u);
    // Compares the last four entries only, which leaves the frame calls before the switch open.
    // All of the old scene's closing hooks come before the new scene's first Awake.
    EXPECT_EQ(
        std::vector<std::string>(calls.end() - 4, calls.end()),
        (std::vector<std::string>{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(GameObject::Find("inFirst"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsReportedAndNothingChanges) {
    SceneManager::RegisterScene("Only", [] {});
    engine.LoadSceneNow("Only");
    SceneManager::LoadScene("Missing");
    engine.Tick(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Only");
    EXPECT_TRUE(Debug::WasLogged("Scene 'Missing' couldn't be loaded because it is not registered"));
}

TEST(EngineTeardown, ClassLevelStateDoesNotLeakIntoTheNextEngine) {
    // Static so that it outlives the first engine, as an event belonging to a class would.
    static StaticEvent event;
    struct Listener : Behaviour {
        int* hits;
        void Hit() { ++*hits; }
    };
    int hits = 0;
    {
        Engine engine{EngineOptions{.echoLog = false}};
        auto& l = GameObject::Create("l").AddComponent<Listener>();
        l.hits = &hits;
        // Never unsubscribed, so the end of the engine has to clear it.
        event += Action(&l, &Listener::Hit);
    }
    // The end of an engine empties the event, which goes further than skipping dead subscribers
    // when it is raised.
    EXPECT_EQ(event.Count(), 0u);
    Engine second{EngineOptions{.echoLog = false}};
    event.Raise();
    EXPECT_EQ(hits, 0);
}

}  // namespace

namespace {

TEST(SceneUnload, ObjectsMadeWhileTheSceneGoesGoWithIt) {
    struct Spawner : Behaviour {
        // Makes an object while scene A is being torn down, which is when it could slip past the
        // removal and survive into B.
        void OnDestroy() override { GameObject::Create("late"); }
    };
    Engine engine{EngineOptions{.echoLog = false}};
    SceneManager::RegisterScene("A", [] { GameObject::Create("spawner").AddComponent<Spawner>(); });
    SceneManager::RegisterScene("B", [] {});
    engine.LoadSceneNow("A");
    SceneManager::LoadScene("B");
    engine.Tick(0.02f);
    EXPECT_EQ(GameObject::Find("late"), nullptr);
    // Catches survivors under any name: whatever is left must belong to the scene now active.
    for (const auto& object : engine.Objects()) EXPECT_EQ(&object->scene(), &SceneManager::GetActiveScene());
}

}  // namespace

namespace {
// Overrides that call the base hook, as code ported from other engines often does.
class CallsBase : public Behaviour {
  public:
    int updates = 0, fixed = 0, late = 0;
    void Update() override {
        Behaviour::Update();
        ++updates;
    }
    void FixedUpdate() override {
        Behaviour::FixedUpdate();
        ++fixed;
    }
    void LateUpdate() override {
        // Counts before calling the base hook, while the other two count after it, so both orders
        // are covered.
        ++late;
        Behaviour::LateUpdate();
    }
};
}  // namespace

TEST_F(LifecycleTest, AnOverrideCallingTheBaseHookKeepsBeingCalled) {
    auto& b = GameObject::Create("a").AddComponent<CallsBase>();
    for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
    EXPECT_EQ(b.updates, 5);
    EXPECT_EQ(b.late, 5);
    EXPECT_EQ(b.fixed, 4);  // none in the frame of its Start
    // Off and on again takes the behaviour out of the frame calls and puts it back; the sixth tick
    // must reach it once, giving 6.
    b.SetEnabled(false);
    b.SetEnabled(true);
    engine.Tick(0.02f);
    EXPECT_EQ(b.updates, 6);
}

namespace {
// Services that note their update; each takes the place in the frame the engine gives its kind.
template <FrameOrder order>
class NotingService : public EngineService {
  public:
    // The order is a template argument, so each place gives a distinct service type and the engine
    // can hold several of them side by side. Its number labels the journal entries.
    FrameOrder Order() const override { return order; }
    void OnUpdate(float) override { journal->push_back("update." + std::to_string(int(order))); }
    void OnLateUpdate() override { journal->push_back("late." + std::to_string(int(order))); }
};
}  // namespace

TEST_F(LifecycleTest, ServicesRunInTheirFixedPlaceWhateverOrderTheyWereMadeIn) {
    // Built from the enum itself, so the test depends on how the places are ordered and not on
    // their numbers.
    const auto sdk = std::to_string(int(FrameOrder::Sdk)), nav = std::to_string(int(FrameOrder::Navigation)),
               anim = std::to_string(int(FrameOrder::Animation)),
               ui2d = std::to_string(int(FrameOrder::Triggers2D));
    // Made in the reverse of the order in which they must run, so running them as created would
    // fail.
    engine.Service<NotingService<FrameOrder::Triggers2D>>();
    engine.Service<NotingService<FrameOrder::Animation>>();
    engine.Service<NotingService<FrameOrder::Navigation>>();
    engine.Tick(0.02f);
    // Added after a frame has already run, so it has to be placed ahead of the existing services
    // rather than appended.
    engine.Service<NotingService<FrameOrder::Sdk>>();  // made late, still runs first
    Take();
    engine.Tick(0.02f);
    // The updates of all services come before the first late update, and both rounds follow the
    // same order.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"update." + sdk, "update." + nav, "update." + anim, "update." + ui2d,
                                        "late." + sdk, "late." + nav, "late." + anim, "late." + ui2d}));
}
