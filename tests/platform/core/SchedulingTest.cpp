// Scheduled calls by name and routines, on the hand-advanced engine clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// Starts delayed calls and coroutines on a behaviour, advances the engine by hand and reads the
// order of events from a log. Worker's methods append a word as they are reached, so the log shows
// how far a routine got and whether a call fired. Time moves only when a test ticks the engine,
// directly or through Run, so delays are counted in fixed steps and not in waiting time.
class Worker : public Behaviour {
  public:
    std::vector<std::string> log;
    void Ping() { log.push_back("Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { log.push_back("Pong"); }
    // The call is filed under the method's name, which lets a test ask for it with
    // IsInvoking("Ping").
    void SchedulePing(float delay) { WC_INVOKE(Ping, delay); }

    Routine Waits(float seconds, bool realtime) {
        log.push_back("begin");
        if (realtime)
            co_await WaitForSecondsRealtime{seconds};
        else
            co_await WaitForSeconds{seconds};
        log.push_back("end");
    }
    Routine Frames() {
        log.push_back("f0");
        co_await NextFrame{};
        log.push_back("f1");
        co_await WaitForEndOfFrame{};
        log.push_back("eof");
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        log.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
};

class SchedulingTest : public ::testing::Test {
  protected:
    void Run(float seconds, float dt = 0.02f) {
        // The small slack keeps a rounding error in t from adding a tick: Run(0.08f) makes four
        // steps of 0.02.
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Tick(dt);
    }
    // Must stay above w: members are initialised in order of declaration, and creating w's object
    // needs the engine.
    Engine engine{EngineOptions{.echoLog = false}};
    Worker& w = GameObject::Create("w").AddComponent<Worker>();
};

TEST_F(SchedulingTest, InvokeRunsOnceAfterItsDelayAndIsCancellableByName) {
    w.SchedulePing(0.1f);
    w.Invoke("Pong", 0.1f, [this] { w.Pong(); });
    EXPECT_TRUE(w.IsInvoking("Ping"));
    w.CancelInvoke("Pong");
    EXPECT_FALSE(w.IsInvoking("Pong"));
    Run(0.08f);
    EXPECT_TRUE(w.log.empty());
    // Four ticks reached 0.08, short of the delay; two more reach 0.12 and pass it.
    Run(0.04f);
    ASSERT_EQ(w.log.size(), 1u);
    EXPECT_EQ(w.log[0].substr(0, 5), "Ping@");
    EXPECT_FALSE(w.IsInvoking("Ping"));
    Run(1.0f);
    EXPECT_EQ(w.log.size(), 1u);
}

TEST_F(SchedulingTest, ScaledCallsAndWaitsHoldAtTimeScaleZeroRealTimeWaitsDoNot) {
    w.Invoke("Ping", 0.1f, [this] { w.Ping(); });
    w.StartCoroutine(w.Waits(0.1f, false));
    auto& other = GameObject::Create("o").AddComponent<Worker>();
    other.StartCoroutine(other.Waits(0.1f, true));
    Time::SetTimeScale(0);
    // The ticks still carry 0.02 s of real time, so the realtime wait ends while the scaled clock
    // stands still.
    Run(1.0f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(other.log, (std::vector<std::string>{"begin", "end"}));
    Time::SetTimeScale(1);
    Run(0.12f);
    // The entries are "begin", "Ping@..." and "end"; the order of the last two is left open.
    EXPECT_EQ(w.log.size(), 3u);
}

TEST_F(SchedulingTest, CallsAndRoutinesOfADestroyedBehaviourAreDropped) {
    w.SchedulePing(0.1f);
    w.StartCoroutine(w.Waits(0.1f, false));
    auto* log = &w.log;
    Destroy(&w.gameObject());
    engine.Tick(0.02f);
    (void)log;  // the behaviour is gone; only reaching the end without a crash matters
    Run(0.5f);
    EXPECT_EQ(engine.ScheduledCallCount(), 0u);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(SchedulingTest, RoutineStopsWhenItsObjectIsDeactivated) {
    w.StartCoroutine(w.Waits(0.1f, false));
    w.gameObject().SetActive(false);
    // Switching the object back on does not resume the routine: deactivation ended it, it was not
    // paused.
    w.gameObject().SetActive(true);
    Run(0.5f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
}

TEST_F(SchedulingTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    w.StartCoroutine(w.Waits(0.1f, false));
    w.SetEnabled(false);
    Run(0.2f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(SchedulingTest, NextFrameEndOfFrameAndChildRoutines) {
    w.StartCoroutine(w.Frames());
    // The body runs up to its first co_await inside StartCoroutine, so "f0" is there before a
    // tick.
    EXPECT_EQ(w.log, (std::vector<std::string>{"f0"}));
    engine.Tick(0.02f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"f0", "f1", "eof"}));
    w.log.clear();
    w.StartCoroutine(w.Parent());
    Run(0.2f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(SchedulingTest, StopCoroutineAndWaitUntil) {
    bool ready = false;
    struct Waiter : Behaviour {
        bool* ready;
        int done = 0;
        Routine Wait() {
            co_await WaitUntil{[this] { return *ready; }};
            ++done;
        }
    };
    auto& waiter = GameObject::Create("x").AddComponent<Waiter>();
    // Has to be set before Wait is started, because the condition reads through this pointer.
    waiter.ready = &ready;
    auto stopped = waiter.StartCoroutine(waiter.Wait());
    waiter.StartCoroutine(waiter.Wait());
    // Two runs of the same method are independent; stopping by handle ends the first and leaves
    // the second waiting, so done ends at 1.
    waiter.StopCoroutine(stopped);
    Run(0.1f);
    EXPECT_EQ(waiter.done, 0);
    ready = true;
    engine.Tick(0.02f);
    EXPECT_EQ(waiter.done, 1);
    EXPECT_TRUE(stopped.IsDone());
}

TEST_F(SchedulingTest, InvokeRepeatingKeepsItsRateUntilCancelled) {
    int count = 0;
    w.InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++count; });
    // Calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5; the ticks end near 0.56, before the sixth.
    Run(0.55f);
    EXPECT_EQ(count, 5);
    w.CancelInvoke();
    Run(0.5f);
    EXPECT_EQ(count, 5);
}

}  // namespace
