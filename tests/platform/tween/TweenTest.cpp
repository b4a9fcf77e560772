// Tweens driven by the real engine loop: timing, loops, delays, clocks, callbacks, ownership.
// Frames are multiples of 1/8 s so sums of frame times are exact.
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTestSupport.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/VectorNear.h"

using namespace platform;

namespace {

using tween_test::kFrame;

using test_support::ExpectNear;

class TweenTest : public tween_test::TweenWorldTest {
  protected:
    GameObject& object = GameObject::Create("Tweened");
    Transform& tr = object.transform();
    std::vector<std::string> calls;
    Action Record(std::string what) {
        return Action(Unowned([this, what] { calls.push_back(what); }));
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
};

// Starts a tween in its first Update, the way game code does.
class StartsTweenInUpdate : public Behaviour {
  public:
    Tween made;
    void Update() override {
        if (!made.IsActive() && !done) {
            made = tween::DOMoveX(transform(), 10, 1).SetEase(Ease::Linear);
            done = true;
        }
    }
    bool done = false;
};

}  // namespace

TEST_F(TweenTest, MovesAlongItsEaseAndEndsExactlyOnTheEndValue) {
    Tween linear = tween::DOMove(tr, {8, 0, 0}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectNear(tr.position(), {4, 0, 0});
    Seconds(0.5f);
    ExpectNear(tr.position(), {8, 0, 0}, 0);
    EXPECT_FALSE(linear.IsActive());  // completed tweens are killed

    // Without SetEase the curve is OutQuad: three quarters of the way at half time.
    tr.SetPosition({0, 0, 0});
    Tween outQuad = tween::DOMove(tr, {8, 0, 0}, 1);
    EXPECT_EQ(outQuad.GetEase(), Ease::OutQuad);
    Seconds(0.5f);
    ExpectNear(tr.position(), {6, 0, 0});
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingInTheNextOne) {
    auto& starter = object.AddComponent<StartsTweenInUpdate>();
    engine.Tick(kFrame);  // Update makes the tween; this frame's time is already spent
    ASSERT_TRUE(starter.made.IsActive());
    EXPECT_FLOAT_EQ(tr.position().x, 0);
    Seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 5, 1e-4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(tr.position().x, 10);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenTheDelayEnds) {
    tween::DOMoveX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Record("start"));
    Seconds(0.25f);
    tr.SetPosition({6, 0, 0});  // moved by something else while the tween waits
    Seconds(0.125f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(tr.position().x, 6);
    Seconds(0.625f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_NEAR(tr.position().x, 8, 1e-4f);  // halfway from 6, not from 0
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(tr.position().x, 10);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float atHalfOfSecond;  // x after 1.5 s
        float atEnd;
    };
    // From 0 to 4 over 1 s, linear.
    const Case cases[] = {
        {LoopType::Restart, 2, 2, 4},
        {LoopType::Yoyo, 2, 2, 0},  // second loop plays back: ends where it started
        {LoopType::Yoyo, 3, 2, 4},
        {LoopType::Incremental, 3, 6, 12},  // each loop continues from the last end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        tr.SetPosition({0, 0, 0});
        calls.clear();
        Tween t = tween::DOMoveX(tr, 4, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete(Record("step"))
                      .OnComplete(Record("complete"));
        Seconds(0.75f);
        EXPECT_NEAR(tr.position().x, 3, 1e-4f);  // every kind plays its first loop forwards
        Seconds(0.75f);
        EXPECT_NEAR(tr.position().x, c.atHalfOfSecond, 1e-4f);
        EXPECT_EQ(t.CompletedLoops(), 1);
        Seconds(static_cast<float>(c.loops) - 1.5f);
        EXPECT_NEAR(tr.position().x, c.atEnd, 1e-4f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Count("step"), c.loops);
        EXPECT_EQ(Count("complete"), 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    calls.clear();
    Tween pulse = tween::DOScale(tr, 1.1f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete(Record("complete"))
                      .OnKill(Record("kill"));
    Seconds(10.25f);  // 20 loops and half of the 21st, which plays forwards
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(pulse.CompletedLoops(), 20);
    EXPECT_NEAR(tr.localScale().x, 1.05f, 1e-4f);
    Seconds(0.5f);  // half of the 22nd, backwards
    EXPECT_NEAR(tr.localScale().x, 1.05f, 1e-4f);
    pulse.Kill();  // where it stands, not completed
    EXPECT_NEAR(tr.localScale().x, 1.05f, 1e-4f);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    Seconds(1);
    EXPECT_NEAR(tr.localScale().x, 1.05f, 1e-4f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    GameObject& other = GameObject::Create("Other");
    Tween real = tween::DOScale(tr, 3, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tween game = tween::DOScale(other.transform(), 3, 1).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_NEAR(tr.localScale().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 1);
    Seconds(0.5f);
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(game.IsActive());
    Time::SetTimeScale(2);  // game time runs at twice the real time
    Seconds(0.25f);
    EXPECT_NEAR(other.transform().localScale().x, 2, 1e-4f);
}

TEST_F(TweenTest, CallbacksRunInOrderAndEachTheRightNumberOfTimes) {
    tween::DOMoveX(tr, 1, 0.5f)
        .SetLoops(2)
        .SetDelay(0.25f)
        .OnStart(Record("start"))
        .OnUpdate(Record("update"))
        .OnStepComplete(Record("step"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    Seconds(2);
    // Collapse the per-frame updates to see the order.
    std::vector<std::string> order;
    for (const auto& c : calls)
        if (order.empty() || order.back() != c) order.push_back(c);
    EXPECT_EQ(order,
              (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
    EXPECT_EQ(Count("update"), 9);  // the frame the delay ends in, then 1 s of loops in 1/8 s frames
}

TEST_F(TweenTest, KillLeavesTheValueAndKillCompleteJumpsToTheEnd) {
    Tween stopped = tween::DOMoveX(tr, 8, 1).SetEase(Ease::Linear).OnComplete(Record("complete"));
    Seconds(0.25f);
    stopped.Kill();
    EXPECT_NEAR(tr.position().x, 2, 1e-4f);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_FALSE(stopped.IsActive());
    stopped.Kill(true);  // a dead handle does nothing
    EXPECT_NEAR(tr.position().x, 2, 1e-4f);

    // Completed while still in its delay: it starts, lands on the end of its last loop, completes.
    calls.clear();
    Tween waiting = tween::DOMoveX(tr, 4, 1)
                        .SetDelay(5)
                        .SetLoops(3, LoopType::Incremental)
                        .OnStart(Record("start"))
                        .OnComplete(Record("complete"));
    Seconds(0.5f);
    waiting.Kill(true);
    EXPECT_NEAR(tr.position().x, 2 + 3 * 2, 1e-4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    Seconds(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallingIntoIt) {
    GameObject& doomed = GameObject::Create("Doomed");
    Tween onTarget = tween::DOMove(doomed.transform(), {5, 5, 5}, 1).OnUpdate(Record("update"));
    Seconds(0.25f);
    ASSERT_GT(Count("update"), 0);
    Destroy(&doomed);
    calls.clear();
    Seconds(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0);

    // A getter/setter tween stops writing once its owner is gone.
    GameObject& owner = GameObject::Create("Owner");
    float value = 0;
    int writes = 0;
    Tween linked = tween::To(
        owner, [&] { return value; }, [&](float v) { value = v, ++writes; }, 1, 1);
    Seconds(0.25f);
    const int before = writes;
    EXPECT_GT(before, 0);
    Destroy(&owner);
    Seconds(1);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, ZeroDurationWritesTheEndValueAtOnceAndCompletesOnTheNextUpdate) {
    auto& group = object.AddComponent<CanvasGroup>();
    Tween t = tween::DOFade(group, 0, 0).OnComplete(Record("complete"));
    EXPECT_FLOAT_EQ(group.alpha(), 0);  // no frame needed
    EXPECT_TRUE(calls.empty());
    engine.Tick(kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());

    // Settings made right after creation still count: a delay holds the value back...
    tween::DOFade(group, 1, 0).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    // ...and an even number of yoyo loops ends where it started.
    tween::DOFade(group, 0.25f, 0).SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    // A relative zero-length move lands on start + offset.
    tr.SetPosition({1, 0, 0});
    tween::DOMoveX(tr, 2, 0).SetRelative();
    EXPECT_FLOAT_EQ(tr.position().x, 3);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenEnded) {
    Tween old = tween::DOMoveX(tr, 1, 0.25f);
    Seconds(0.5f);
    ASSERT_FALSE(old.IsActive());
    // The slot is reused; the old handle must not reach the new tween.
    Tween fresh = tween::DOMoveX(tr, 5, 1);
    old.Kill();
    old.Pause();
    old.SetLoops(3).SetEase(Ease::InBack).OnComplete(Record("old"));
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.GetEase(), Ease::OutQuad);
    EXPECT_FALSE(old == fresh);
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST(TweenHandles, AHandleFromAnEarlierEngineIsDeadInTheNextOne) {
    Tween fromFirst;
    {
        Engine first{EngineOptions{.echoLog = false}};
        GameObject& o = GameObject::Create("A");
        fromFirst = tween::DOMoveX(o.transform(), 1, 1);
        EXPECT_TRUE(fromFirst.IsActive());
    }
    Engine second{EngineOptions{.echoLog = false}};
    GameObject& o = GameObject::Create("B");
    Tween t = tween::DOMoveX(o.transform(), 1, 1);
    EXPECT_FALSE(fromFirst.IsActive());
    fromFirst.Kill();
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, RelativeMovesAndTheEndlessClockwiseSpin) {
    tr.SetPosition({2, 1, 0});
    tween::DOMove(tr, {1, 0, 0}, 0.5f).SetRelative();
    Seconds(0.5f);
    ExpectNear(tr.position(), {3, 1, 0});

    // -90 degrees about z every half second, adding up: a steady spin.
    GameObject& circle = GameObject::Create("Circle");
    Tween spin = tween::DOLocalRotate(circle.transform(), {0, 0, -90}, 0.5f, RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    Seconds(1.25f);
    const Vector3 up = circle.transform().up();
    // 225 degrees clockwise from +y.
    EXPECT_NEAR(up.x, std::sin(225 * Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(up.y, std::cos(225 * Mathf::Deg2Rad), 1e-4f);
    spin.Kill();
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesAlone) {
    tr.SetPosition({1, 0, 2});
    tween::DOMoveY(tr, 1.91f, 1);
    Seconds(0.5f);
    tr.SetPosition({7, tr.position().y, -3});  // something else moves it sideways meanwhile
    Seconds(0.5f);
    ExpectNear(tr.position(), {7, 1.91f, -3});
}

TEST_F(TweenTest, LookAtAboutTheVerticalAxisOnlyChangesTheHeading) {
    tr.SetPosition({0, 0, 0});
    tween::DOLookAt(tr, {5, 3, 5}, 1, AxisConstraint::Y);
    Seconds(1);
    const Vector3 f = tr.forward();
    EXPECT_NEAR(f.y, 0, 1e-4f);
    EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-4f);

    // Unconstrained it also pitches up.
    tween::DOLookAt(tr, {0, 5, 5}, 0.5f);
    Seconds(0.5f);
    ExpectNear(tr.forward(), Vec3::Normalized({0, 5, 5}));
}

TEST_F(TweenTest, PausePlayRestartAndRewind) {
    Tween t = tween::DOMoveX(tr, 8, 1).SetEase(Ease::Linear).SetAutoKill(false).OnStart(Record("start"));
    Seconds(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 2, 1e-4f);
    t.Play();
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(tr.position().x, 8);
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
    EXPECT_TRUE(t.IsComplete());

    tr.SetPosition({3, 0, 0});  // a restart goes back to the start values of the first play
    t.Restart();
    EXPECT_FLOAT_EQ(tr.position().x, 0);
    Seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 4, 1e-4f);
    EXPECT_EQ(Count("start"), 2);
    t.Rewind();
    EXPECT_FLOAT_EQ(tr.position().x, 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(tr.position().x, 0);  // rewound tweens wait, paused
}

TEST_F(TweenTest, KillByTargetIdAndAll) {
    GameObject& other = GameObject::Create("Other");
    Tween a = tween::DOMoveX(tr, 1, 1);
    Tween b = tween::DOScale(tr, 2, 1);
    Tween c = tween::DOMoveX(other.transform(), 1, 1).SetId("menu");
    float v = 0;
    Tween d = tween::To(
                  other, [&] { return v; }, [&](float x) { v = x; }, 1, 1)
                  .SetTarget(&object);
    EXPECT_TRUE(tween::IsTweening(tr));
    EXPECT_EQ(tween::Kill(tr), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(d.IsActive());
    EXPECT_EQ(tween::Kill(object), 1);  // found through SetTarget
    EXPECT_EQ(tween::KillById("nope"), 0);
    EXPECT_EQ(tween::KillById("menu", true), 1);
    EXPECT_FLOAT_EQ(other.transform().position().x, 1);
    EXPECT_FALSE(c.IsActive());
    tween::DOMoveX(tr, 1, 1);
    tween::DOMoveX(tr, 2, 1);
    EXPECT_EQ(tween::KillAll(), 2);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FromWritesTheStartAtOnceAndPlaysToTheCurrentValue) {
    tween::DOScale(tr, 1, 1).From(Vector3{0, 0, 1}).SetEase(Ease::Linear);
    ExpectNear(tr.localScale(), {0, 0, 1});
    Seconds(0.5f);
    ExpectNear(tr.localScale(), {0.5f, 0.5f, 1});
    Seconds(0.5f);
    ExpectNear(tr.localScale(), {1, 1, 1});

    tween::DOScale(tr, 2, 0.5f).From(0).SetEase(Ease::Linear);  // the chat bubble's pop-in
    ExpectNear(tr.localScale(), {0, 0, 0});
    Seconds(0.25f);
    ExpectNear(tr.localScale(), {1, 1, 1});

    auto& group = object.AddComponent<CanvasGroup>();
    tween::DOFade(group, 1, 1).From(Vector3{1, 2, 3});  // a value of the wrong kind is refused
    EXPECT_TRUE(Debug::WasLogged("Tween: From value has 3 components, the tween's value has 1; ignored"));

    tr.SetPosition({4, 0, 0});
    tween::DOMoveX(tr, 0, 1).From().SetEase(Ease::Linear);  // from 0 back to 4
    EXPECT_FLOAT_EQ(tr.position().x, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(tr.position().x, 4);
}

TEST_F(TweenTest, FillAmountStaysInsideZeroToOne) {
    auto& image = object.AddComponent<Image>();
    image.SetFillAmount(0);
    tween::DOFillAmount(image, 1.5f, 1).SetEase(Ease::OutBack);  // overshooting curve, end past 1
    float highest = 0;
    for (int i = 0; i < 8; ++i) {
        engine.Tick(kFrame);
        highest = std::max(highest, image.fillAmount());
    }
    EXPECT_LE(highest, 1.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillRestartOrStartTweens) {
    // Killed from its own update: nothing after that.
    Tween self;
    self = tween::DOMoveX(tr, 8, 1)
               .OnUpdate(Action(Unowned([&] { self.Kill(); })))
               .OnComplete(Record("complete"));
    Seconds(1);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_FALSE(self.IsActive());

    // A tween started from a completion waits for the next frame like any other.
    tr.SetPosition({0, 0, 0});
    Tween second;
    tween::DOMoveX(tr, 1, 0.25f).SetEase(Ease::Linear).OnComplete(Action(Unowned([&] {
        second = tween::DOMoveX(tr, 2, 0.5f).SetEase(Ease::Linear);
    })));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(tr.position().x, 1);
    ASSERT_TRUE(second.IsActive());
    Seconds(0.25f);
    EXPECT_NEAR(tr.position().x, 1.5f, 1e-4f);

    // A completion that restarts its own tween keeps it alive.
    int completions = 0;
    Tween again;
    again = tween::DOMoveZ(tr, 1, 0.25f).OnComplete(Unowned([&] {
        if (++completions < 3) again.Restart();
    }));
    Seconds(2);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, BadLengthsAreLoggedAndReadAsZero) {
    auto& group = object.AddComponent<CanvasGroup>();
    tween::DOFade(group, 0.5f, -1);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_TRUE(Debug::WasLogged("Tween: duration -1.000000 is not a usable length; using 0"));
}
