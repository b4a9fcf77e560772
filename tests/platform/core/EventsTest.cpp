// Delegates, static events and notification lists.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Notifier.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/TypedEventBus.h"

using namespace platform;

namespace {

// Subscribes while enabled and unsubscribes when disabled. The Action built for removal is a new
// object, and it finds the subscription because actions with the same target and method compare
// equal.
struct Listener : Behaviour {
    std::vector<int>* order = nullptr;
    int id = 0;
    int hits = 0;
    void Hit() {
        ++hits;
        if (order) order->push_back(id);
    }
    void Other() {}
    void OnEnable() override { event() += Action(this, &Listener::Hit); }
    void OnDisable() override { event() -= Action(this, &Listener::Hit); }
    // One event shared by all listeners, made on first use and alive across tests, so a test that
    // needs its own count of subscribers uses a local StaticEvent instead.
    static StaticEvent& event() {
        static StaticEvent e;
        return e;
    }
};

class EventsTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
    // The listener is already enabled, and so subscribed, before its id and order are set; that
    // works because Hit reads them only when an event is raised.
    Listener& Make(int id) {
        auto& l = GameObject::Create("l").AddComponent<Listener>();
        l.id = id;
        l.order = &order;
        return l;
    }
    std::vector<int> order;
};

TEST_F(EventsTest, DelegatesForTheSameTargetAndHandlerAreEqual) {
    auto& a = Make(1);
    auto& b = Make(2);
    EXPECT_EQ(Action(&a, &Listener::Hit), Action(&a, &Listener::Hit));
    EXPECT_EQ(Action(&a, &Listener::Hit).Hash(), Action(&a, &Listener::Hit).Hash());
    EXPECT_NE(Action(&a, &Listener::Hit), Action(&b, &Listener::Hit));
    EXPECT_NE(Action(&a, &Listener::Hit), Action(&a, &Listener::Other));
    Action lambda([] {});
    EXPECT_EQ(lambda, lambda);
    // Lambdas have no target and method to compare: an action equals itself, but not one built
    // from another lambda. To remove a lambda later, keep the action that was added.
    EXPECT_NE(lambda, Action([] {}));
}

TEST_F(EventsTest, StaticEventFollowsEnableStateAndSubscriptionOrder) {
    auto& a = Make(1);
    auto& b = Make(2);
    Listener::event().Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    a.SetEnabled(false);
    Listener::event().Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    a.SetEnabled(true);
    Listener::event().Raise();
    // Switching a back on subscribes it anew, behind b. The three raises add 1 2, then 2, then 2
    // 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 2, 1}));
    EXPECT_EQ(b.hits, 3);
}

TEST_F(EventsTest, RemovingAnUnsubscribedHandlerOrRaisingAnEmptyEventDoesNothing) {
    StaticEvent e;
    auto& a = Make(1);
    e.Raise();
    e -= Action(&a, &Listener::Hit);
    e += Action(&a, &Listener::Hit);
    e += Action(&a, &Listener::Hit);
    // The handler was added twice, so one removal leaves one call for the next raise.
    e -= Action(&a, &Listener::Hit);  // one occurrence only
    e.Raise();
    EXPECT_EQ(a.hits, 1);
}

TEST_F(EventsTest, ADestroyedSubscriberIsSkippedNotCalled) {
    StaticEvent e;
    auto& a = Make(1);
    e += Action(&a, &Listener::Hit);  // never unsubscribed
    // The listener's own OnDisable leaves the shared event, not this local one, so e still holds
    // an entry for an object that the tick below frees.
    Destroy(&a.gameObject());
    engine.Tick(0.02f);
    e.Raise();  // must not call into freed memory (the sanitizer build checks this)
    // Raise passes over the dead entry without removing it, so it still counts.
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventsTest, ConcurrentSubscriptionsAreNotLost) {
    StaticEvent e;
    // A plain int is enough: the threads only add handlers, and the handlers run later on this
    // thread, after the joins.
    int calls = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) e += Action(Unowned([&calls] { ++calls; }));
        });
    for (auto& th : threads) th.join();
    // 4 threads with 250 additions each; a lost addition would make the count fall short.
    EXPECT_EQ(e.Count(), 1000u);
    e.Raise();
    EXPECT_EQ(calls, 1000);
}

TEST_F(EventsTest, NotifierKeepsWiredListenersAndDropsCodeAddedOnes) {
    Notifier<> list;
    int wired = 0, added = 0;
    list.AddPersistentListener(Action(Unowned([&] { ++wired; })));
    auto& a = Make(1);
    list.AddListener(Action(&a, &Listener::Hit));
    list.AddListener(Action(Unowned([&] { ++added; })));
    list.Invoke();
    list.RemoveListener(Action(&a, &Listener::Hit));
    list.Invoke();
    list.RemoveAllListeners();
    list.Invoke();
    // Persistent listeners hear all three invokes, even the one after RemoveAllListeners. The
    // listener a was removed after the first, and the added lambda went after the second.
    EXPECT_EQ(wired, 3);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(added, 2);
}

TEST_F(EventsTest, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    Notifier<int> list;
    std::vector<int> seen;
    list.AddListener(Delegate<void(int)>(Unowned([&](int v) {
        seen.push_back(v);
        // Adds to the list while it is being walked. Invoke(1) records just 1; Invoke(2) records 2
        // and then 102 from the new listener.
        if (v == 1) list.AddListener(Delegate<void(int)>(Unowned([&](int w) { seen.push_back(100 + w); })));
    })));
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}

}  // namespace

namespace {
struct BusEvent {
    virtual ~BusEvent() = default;
};
struct Ping : BusEvent {};
}  // namespace

// A lambda that captures its component is given that component as owner on every callback path, and
// none of them runs it once the component is gone.
TEST_F(EventsTest, OwnedLambdasDieWithTheirOwnerOnEveryPath) {
    auto& a = Make(1);
    Notifier<> onClick;
    StaticEvent onLevel;
    TypedEventBus<BusEvent> bus;
    onClick.AddListener(Action([&a] { a.Hit(); }, &a));
    // The lambda holds a bare reference that says nothing about the object's life; the owner
    // passed beside it is what lets a raise skip it once the object is gone.
    onLevel += Action([&a] { a.Hit(); }, &a);
    bus.AddListener<Ping>(Delegate<void(Ping&)>([&a](Ping&) { a.Hit(); }, &a));
    Application::AddFocusListener({[&a](bool) { a.Hit(); }, &a});
    Ping ping;
    const auto raiseAll = [&] {
        onClick.Invoke();
        onLevel.Raise();
        bus.RaiseEvent(ping);
        // Passes the opposite of the current state, so that the call reports a real change.
        Application::NotifyFocus(!Application::isFocused());
    };
    raiseAll();
    EXPECT_EQ(a.hits, 4);
    Destroy(&a.gameObject());
    engine.Tick(0.02f);
    raiseAll();  // the sanitizer build sees any call into the freed behaviour
    // Read from the fixture's list because a is freed by now. Still four entries, one per path, so
    // the second round reached nobody.
    EXPECT_EQ(order, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(EventsTest, ACaptureFreeLambdaOrAnUnownedOneNeedsNoOwner) {
    static int calls = 0;
    // The counter is static so that the lambda can use it without a capture; it is reset because a
    // static keeps its value when the test is repeated in one process.
    calls = 0;
    int local = 0;
    Notifier<> list;
    list.AddListener(Action([] { ++calls; }));
    list.AddListener(Unowned([&local] { ++local; }));
    list.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(local, 1);
}

TEST(EventsDeathTest, ANullOwnerIsRefusedWithASentence) {
    int n = 0;
    const Object* owner = nullptr;
    // The statement runs in a child process that must die, with this text in its error output.
    EXPECT_DEATH(Action([&n] { ++n; }, owner), "given a null owner");
}
