// TweenService, sequences: building a sequence (insert, callbacks, intervals) and playing it (rewinding,
// applying a time to its items and callbacks, nested sequences). The rest is in TweenService.cpp.
#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/tween/detail/TweenService.h"

namespace platform::detail {

// The timeline may change only until playing begins or the sequence is nested. Refusing nested
// sequences also rules out cycles: with A inside B, inserting B into A fails here.
bool TweenService::CanEdit(std::uint32_t sequence, const char* what) {
    TweenSlot& s = At(sequence);
    if (s.kind != TweenKind::Sequence) return false;
    if (s.startFired || s.startupDone || s.nested) {
        Debug::LogWarning(std::string("Sequence: ") + what +
                          " after the sequence started (or went into another) is ignored");
        return false;
    }
    return true;
}

void TweenService::RefreshSequenceDuration(TweenSlot& seq) {
    float end = seq.padEnd;
    // An item's end includes its own delay and loops: start 1 with delay 0.5 and two loops of 2
    // seconds ends at 1 + 4.5 = 5.5. padEnd holds trailing intervals, which no item would account
    // for.
    for (const SequenceItem& item : seq.items) end = std::max(end, item.start + Span(At(item.index)));
    for (const SequenceCallback& cb : seq.callbacks) end = std::max(end, cb.time);
    seq.duration = end < kMinDuration ? 0 : end;
}

float TweenService::SequenceEnd(std::uint32_t sequence) {
    return At(sequence).duration;
}

float TweenService::LastItemStart(std::uint32_t sequence) {
    return At(sequence).joinPoint;
}

bool TweenService::Insert(std::uint32_t sequence, float at, std::uint32_t child) {
    if (!CanEdit(sequence, "adding a tween")) return false;
    TweenSlot& seq = At(sequence);
    TweenSlot& c = At(child);
    if (child == sequence || c.nested) {
        Debug::LogError("Sequence: a tween can be in one sequence only, and not in itself");
        return false;
    }
    if (c.startFired || c.delayLeft < c.delay || c.loopElapsed > 0) {
        Debug::LogError("Sequence: a tween that has already started cannot be added");
        return false;
    }
    if (c.loops < 0) {
        Debug::LogWarning("Sequence: an endless tween plays once inside a sequence");
        c.loops = 1;
    }
    if (c.appliedAtOnce) {
        // It waits for its turn now: undo the end value written at creation.
        ApplyStart(c);
        c.appliedAtOnce = false;
        // The start was captured at creation; clearing startupDone makes Startup read it afresh
        // when its turn comes, after earlier items have moved the target. A start fixed by From is
        // kept.
        c.startupDone = c.fromSet;
    }
    c.nested = true;
    c.parent = sequence;
    c.playing = true;
    // -1 is no valid local time, so the first GotoNested is not mistaken for a repeat.
    c.lastLocal = -1;
    at = std::max(at, 0.0f);
    seq.items.push_back({child, c.generation, at});
    seq.joinPoint = at;
    RefreshSequenceDuration(seq);
    return true;
}

bool TweenService::AddCallback(std::uint32_t sequence, float at, Action call) {
    if (!CanEdit(sequence, "adding a callback")) return false;
    TweenSlot& seq = At(sequence);
    seq.callbacks.push_back({std::max(at, 0.0f), std::move(call), false});
    RefreshSequenceDuration(seq);
    return true;
}

bool TweenService::AddInterval(std::uint32_t sequence, float seconds, bool prepend) {
    if (!CanEdit(sequence, "adding an interval")) return false;
    TweenSlot& seq = At(sequence);
    if (!(seconds >= 0)) seconds = 0;
    if (prepend) {
        // Everything moves later by the same amount, so gaps stay as they were. An item running
        // from 0 to 2 with 1 second prepended runs from 1 to 3.
        for (SequenceItem& item : seq.items) item.start += seconds;
        for (SequenceCallback& cb : seq.callbacks) cb.time += seconds;
        seq.padEnd += seconds;
        seq.joinPoint += seconds;
    } else {
        seq.joinPoint = seq.duration;
        // At duration 2, an interval of 0.5 sets padEnd to 2.5, and SequenceEnd then returns 2.5.
        seq.padEnd = seq.duration + seconds;
    }
    RefreshSequenceDuration(seq);
    return true;
}

void TweenService::RewindSequence(TweenSlot& seq) {
    // Goes backwards so that, when several items write the same target, the start of the first one
    // in the list is what remains. Items whose slot was killed or reused are skipped.
    for (auto it = seq.items.rbegin(); it != seq.items.rend(); ++it) {
        TweenSlot& child = At(it->index);
        if (child.generation != it->generation || child.killed) continue;
        if (child.nestedApplied && !TargetDead(child)) ApplyStart(child);
        child.nestedApplied = false;
        child.lastLocal = -1;
        child.complete = false;
    }
    for (SequenceCallback& cb : seq.callbacks) cb.fired = false;
    // -1 makes the next SequenceApply set up its loop without rewinding a second time.
    seq.sequenceLoop = -1;
    seq.sequenceTime = 0;
}

void TweenService::SequenceApply(TweenSlot& seq, float time, int loop) {
    // An ease that overshoots would otherwise give times outside the sequence.
    time = std::clamp(time, 0.0f, seq.duration);
    const bool backwardLoop = seq.loopType == LoopType::Yoyo && (loop & 1);
    if (loop != seq.sequenceLoop) {
        if (!backwardLoop && seq.sequenceLoop >= 0) RewindSequence(seq);  // a new forward loop starts over
        for (SequenceCallback& cb : seq.callbacks) cb.fired = false;
        seq.sequenceLoop = loop;
        // An odd yoyo loop plays from the end to the start: its time begins at the full duration,
        // and since forward is then false its callbacks do not run.
        seq.sequenceTime = backwardLoop ? seq.duration : 0;
    }
    const bool forward = !backwardLoop && time >= seq.sequenceTime;
    // A callback or setter below can kill or rewind this sequence; either raises run, and the pass
    // then stops before it writes stale positions over the new state.
    const std::uint32_t run = seq.run;
    // Items not reached (any more) go back to their start, the latest first, so that the earliest one's
    // start is what stays; then the reached ones play in order, so later items win.
    for (auto it = seq.items.rbegin(); it != seq.items.rend(); ++it) {
        if (time >= it->start) continue;
        TweenSlot& child = At(it->index);
        if (child.generation != it->generation || child.killed || !child.nestedApplied) continue;
        GotoNested(it->index, -1, false);
        if (seq.killed || seq.run != run) return;
    }
    for (std::size_t i = 0; i < seq.items.size(); ++i) {
        const SequenceItem item = seq.items[i];
        if (time < item.start || At(item.index).generation != item.generation) continue;
        GotoNested(item.index, time - item.start, forward);
        if (seq.killed || seq.run != run) return;
    }
    seq.sequenceTime = time;
    if (!forward) return;
    for (std::size_t i = 0; i < seq.callbacks.size(); ++i) {
        SequenceCallback& cb = seq.callbacks[i];
        if (cb.fired || cb.time > time) continue;
        cb.fired = true;
        const Action call = cb.call;
        if (call.IsAlive()) call();
        if (seq.killed || seq.run != run) return;
    }
}

void TweenService::GotoNested(std::uint32_t index, float local, bool forward) {
    TweenSlot& s = At(index);
    if (s.killed) return;
    if (TargetDead(s)) {
        KillNow(index, false);
        return;
    }
    const float span = Span(s);
    if (local < 0) {  // rewound before its start
        if (s.nestedApplied) ApplyStart(s);
        s.nestedApplied = false;
        s.lastLocal = -1;
        s.complete = false;
        return;
    }
    local = std::min(local, span);
    // An item past its end stays clamped at span, so it leaves here and does not write again over
    // what other items do.
    if (local == s.lastLocal) return;
    s.lastLocal = local;
    const float t = local - s.delay;
    if (t < 0) {
        if (s.nestedApplied) ApplyStart(s);
        s.nestedApplied = false;
        s.complete = false;
        return;
    }
    // The first arrival captures the start values; later loops of the sequence reuse them.
    if (!s.startupDone) Startup(s);
    if (!s.startFired) {
        s.startFired = true;
        if (!Call(index, &TweenSlot::onStart)) return;
    }
    const int loops = std::max(s.loops, 1);
    int loop = loops - 1;
    float fraction = 1;
    if (s.duration > 0) {
        // With three loops of 2 seconds, t = 5 gives loop 2 at fraction 0.5. At t = 6, k is 3 and
        // out of range, so the preset last loop at fraction 1 stands.
        const int k = static_cast<int>(std::floor(t / s.duration));
        if (k < loops) {
            loop = k;
            fraction = std::min((t - static_cast<float>(k) * s.duration) / s.duration, 1.0f);
        }
    }
    ApplyAt(s, loop, fraction);
    s.nestedApplied = true;
    if (s.killed) return;
    if (!Call(index, &TweenSlot::onUpdate)) return;
    const bool atEnd = local >= span;
    if (!atEnd) {
        s.complete = false;
    } else if (!s.complete && forward) {
        s.complete = true;
        Call(index, &TweenSlot::onComplete);
    }
}

}  // namespace platform::detail
