// Sequences: placement of items, callbacks, loops over the whole timeline, and ownership of the items.
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenTestSupport.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;

namespace {

using tween_test::kFrame;

// Drives sequences through the engine loop and checks where items fall on the timeline, how loops
// replay it, and how the life of a sequence and that of its items depend on each other. Each test
// builds its sequences, advances time with Seconds or single ticks, and compares positions, scales
// or alpha with values worked out by hand. Callbacks made by Record write into one shared list,
// calls, whose order and counts are checked afterwards.
class SequenceTest : public tween_test::TweenWorldTest {
  protected:
    Action Record(std::string what) {
        return Action(Unowned([this, what] { calls.push_back(what); }));
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }

    // Members are built in the order they are declared, after the base class: tr is taken from
    // object, so object has to stay above it.
    GameObject& object = GameObject::Create("Tweened");
    Transform& tr = object.transform();
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(SequenceTest, ItemsPlayWhereTheyWerePlacedAndLaterOnesStartFromWhereEarlierOnesEnded) {
    Tween there = tween::DOMoveX(tr, 4, 1).SetEase(Ease::Linear);
    Sequence seq = tween::NewSequence();
    // Join starts its item together with the one appended last and so adds no length here: move
    // from 0 to 1 s, scale from 0 to 0.5 s, pause until 1.5 s, callback there, move back until 2
    // s.
    seq.Append(there)
        .Join(tween::DOScale(tr, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Record("callback"))
        .Append(tween::DOMoveX(tr, 0, 0.5f).SetEase(Ease::Linear));
    seq.OnComplete(Record("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 2, 1e-4f);
    EXPECT_NEAR(tr.localScale().x, 2, 1e-4f);
    Seconds(0.75f);
    EXPECT_NEAR(tr.position().x, 4, 1e-4f);
    EXPECT_TRUE(calls.empty());
    Seconds(0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});
    Seconds(0.25f);
    EXPECT_NEAR(tr.position().x, 2, 1e-4f);  // the way back starts at 4, where the first move ended
    Seconds(0.25f);
    EXPECT_NEAR(tr.position().x, 0, 1e-4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(there.IsActive());  // items end with their sequence
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        float xAt1_25;
        float xAtEnd;
        int callbacks;
    };
    // One item: x 0 -> 4 over 1 s, then a callback at 1 s.
    const Case cases[] = {
        {LoopType::Restart, 1, 4, 2}, {LoopType::Yoyo, 3, 0, 1},  // the way back does not replay callbacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The Restart case leaves x at 4. Without the reset the next move would run from 4 to 4
        // and show nothing.
        tr.SetPosition({0, 0, 0});
        calls.clear();
        Sequence seq = tween::NewSequence();
        seq.Append(tween::DOMoveX(tr, 4, 1).SetEase(Ease::Linear).OnComplete(Record("item complete")))
            .AppendCallback(Record("callback"));
        seq.SetLoops(2, c.type).OnStepComplete(Record("step"));
        // A quarter of the way into the second loop: Restart has x at 1 going up, Yoyo at 3 coming
        // down.
        Seconds(1.25f);
        EXPECT_NEAR(tr.position().x, c.xAt1_25, 1e-4f);
        Seconds(0.75f);
        EXPECT_NEAR(tr.position().x, c.xAtEnd, 1e-4f);
        EXPECT_EQ(Count("callback"), c.callbacks);
        EXPECT_EQ(Count("step"), 2);
        EXPECT_FALSE(seq.IsActive());
    }
    EXPECT_EQ(Count("item complete"), 1);  // yoyo case: reached its end once, going forwards
}

TEST_F(SequenceTest, KillingASequenceEndsItsItemsAndADeadItemDoesNotStopTheRest) {
    GameObject& doomed = GameObject::Create("Doomed");
    int doomedUpdates = 0;
    Sequence seq = tween::NewSequence();
    seq.Append(tween::DOMoveX(doomed.transform(), 4, 1).OnUpdate(Action(Unowned([&] { ++doomedUpdates; }))))
        .Join(tween::DOMoveX(tr, 4, 1).SetEase(Ease::Linear));
    seq.OnComplete(Record("complete"));
    Seconds(0.25f);
    ASSERT_GT(doomedUpdates, 0);
    Destroy(&doomed);
    const int before = doomedUpdates;
    // The sequence keeps its full length of 1 s (0.25 + 0.75) although one item is gone, so its
    // completion still arrives.
    Seconds(0.75f);
    EXPECT_EQ(doomedUpdates, before);
    EXPECT_NEAR(tr.position().x, 4, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});

    tr.SetPosition({0, 0, 0});
    Tween item = tween::DOMoveX(tr, 4, 1).SetEase(Ease::Linear);
    Sequence other = tween::NewSequence().Append(item);
    Seconds(0.25f);
    // Kill leaves the value where it stands: a quarter of the way to 4 is 1, and it is still 1
    // half a second later.
    other.Kill();
    EXPECT_FALSE(item.IsActive());
    Seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 1, 1e-4f);
}

TEST_F(SequenceTest, ItemsMustBeFreshAndTheTimelineIsFixedOnceItPlays) {
    Tween running = tween::DOMoveX(tr, 4, 1);
    Seconds(0.25f);
    Sequence seq = tween::NewSequence();
    seq.Append(running);
    EXPECT_TRUE(Debug::WasLogged("Sequence: a tween that has already started cannot be added"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);

    Sequence playing = tween::NewSequence().Append(tween::DOScale(tr, 2, 1));
    Seconds(0.25f);
    // Had the interval been accepted, the duration would be 6.
    playing.AppendInterval(5);
    EXPECT_TRUE(Debug::WasLogged(
        "Sequence: adding an interval after the sequence started (or went into another) is ignored"));
    EXPECT_FLOAT_EQ(playing.Duration(), 1.0f);
}

TEST_F(SequenceTest, AZeroLengthItemWaitsForItsTurn) {
    // A flicker: invisible, 4 yoyo half-cycles (ending invisible), then fully visible at once.
    auto& group = object.AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    Sequence blink = tween::NewSequence();
    // A zero-length fade on its own writes its value as soon as it is made; placed in a sequence
    // it must hold back until the 4 x 0.125 s of flicker have passed.
    blink.Append(tween::DOFade(group, 1, 0.125f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo))
        .Append(tween::DOFade(group, 1, 0));
    EXPECT_FLOAT_EQ(group.alpha(), 0);  // the instant item did not jump ahead of the flicker
    std::vector<float> seen;
    // One tick lasts as long as one half-cycle, so alpha is sampled at the turning points. The
    // fourth sample would be 0 from the flicker alone, but the fade after it writes 1 in the same
    // frame.
    for (int i = 0; i < 4; ++i) {
        engine.Tick(kFrame);
        seen.push_back(group.alpha());
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 0, 1, 1}));  // the last frame ends the flicker and the snap
    EXPECT_FALSE(blink.IsActive());
}

TEST_F(SequenceTest, ASequenceInsideASequenceRewindsWithIt) {
    Sequence inner = tween::NewSequence();
    inner.Append(tween::DOMoveX(tr, 2, 0.5f).SetEase(Ease::Linear))
        .Append(tween::DOMoveX(tr, 4, 0.5f).SetEase(Ease::Linear));
    Sequence outer = tween::NewSequence();
    outer.Append(inner).Append(tween::DOScale(tr, 2, 0.5f).SetEase(Ease::Linear));
    outer.SetLoops(2, LoopType::Restart);
    inner.AppendInterval(1);  // the inner timeline is fixed once it is placed
    // Passing false leaves the loops out: 1 s of inner plus 0.5 s of scaling, not the 3 s that
    // both loops take.
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.5f);

    // 0.75 s is halfway through inner's second move, from 2 to 4, hence 3. Half a second later
    // inner is done and the scale is halfway from 1 to 2.
    Seconds(0.75f);
    EXPECT_NEAR(tr.position().x, 3, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 4, 1e-4f);
    EXPECT_NEAR(tr.localScale().x, 1.5f, 1e-4f);
    Seconds(0.5f);  // a quarter second into the second loop: everything started over
    EXPECT_NEAR(tr.position().x, 1, 1e-4f);
    EXPECT_NEAR(tr.localScale().x, 1, 1e-4f);
    Seconds(1.25f);
    EXPECT_NEAR(tr.position().x, 4, 1e-4f);
    EXPECT_NEAR(tr.localScale().x, 2, 1e-4f);
    EXPECT_FALSE(outer.IsActive());
}
