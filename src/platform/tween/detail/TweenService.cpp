// TweenService: the tween pool and everything a tween does, in sections:
//   pool                     create, find, kill and collect slots; run a callback
//   creation and settings    delay, relative, loops, from
//   frame update             OnTweens, advancing one tween, finishing
//   evaluation and writing   reading start values, writing eased values into targets, applying a time
//   control                  play, pause, rewind, restart, complete, kill
//   queries                  by target, by id, counts
// Sequences (building and playing them) are in TweenSequences.cpp.
#include "platform/tween/detail/TweenService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::detail {

namespace {

std::uint32_t nextEpoch = 1;  // tells handles of an earlier engine from this one's


Vector3 Xyz(const Vector4& v) {
    return {v.x, v.y, v.z};
}
Vector4 FromXyz(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
Vector4 FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

bool IsRotation(TweenKind kind) {
    return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation || kind == TweenKind::LookAt;
}

bool HasAxisMask(TweenKind kind) {
    return kind == TweenKind::Position || kind == TweenKind::LocalPosition || kind == TweenKind::Scale ||
           kind == TweenKind::AnchorPos || kind == TweenKind::SizeDelta;
}

// Writes only the masked components of v into current.
template <class V>
V Masked(V current, const Vector4& v, std::uint8_t mask) {
    // With mask 0b010, current (5, 6, 7) and v (9, 9, 9) the result is (5, 9, 7). V::length() lets
    // it serve Vector2 and Vector3 alike.
    for (int i = 0; i < V::length(); ++i)
        if (mask & (1u << i)) current[i] = v[i];
    return current;
}

}  // namespace

TweenService::TweenService() : epoch_(nextEpoch++) {}
TweenService::~TweenService() = default;

// ---- pool ------------------------------------------------------------------------------------------

std::uint32_t TweenService::Create(TweenKind kind, float duration) {
    if (free_.empty()) {
        // Growing adds a chunk and leaves the old ones where they are, so a TweenSlot reference
        // stays valid when a callback makes new tweens. Indices are pushed from high to low, so
        // the lowest one of the chunk is handed out first.
        chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
        for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(capacity_ + i);
        capacity_ += kChunkSize;
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& s = At(index);
    s.inUse = true;
    s.kind = kind;
    if (!(duration >= 0) || std::isinf(duration)) {
        Debug::LogWarning("Tween: duration " + std::to_string(duration) + " is not a usable length; using 0");
        duration = 0;
    }
    // Tiny lengths become exactly 0, so later code can test for 0 and otherwise divide by the
    // duration.
    s.duration = duration < kMinDuration ? 0 : duration;
    // Keeps OnTweens from advancing the tween in the frame it is made: the caller can still chain
    // settings, and that frame's delta covers time before the tween existed.
    s.skipFrame = Time::frameCount();
    // The eased fraction of a sequence becomes its play time, so a curve would speed up and slow
    // down the items together.
    if (kind == TweenKind::Sequence) s.ease = Ease::Linear;
    active_.push_back(index);
    return index;
}

// A tween with no duration and no delay shows its end immediately, not a frame later. It stays
// alive and still runs its callbacks when it is advanced. appliedAtOnce tells the setters called
// afterwards that the end is already written and has to be undone or redone.
void TweenService::FinishCreation(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (s.kind == TweenKind::Sequence || s.duration > 0 || s.delay > 0 || TargetDead(s)) return;
    Startup(s);
    ApplyFinal(s);
    s.appliedAtOnce = true;
}

// Resolves a handle: a recycled slot has another generation and is refused. A tween whose target
// has gone is killed on the way, so the caller gets null instead of a slot that would write into a
// dead object.
TweenSlot* TweenService::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= capacity_) return nullptr;
    TweenSlot& s = At(index);
    if (!s.inUse || s.killed || s.generation != generation) return nullptr;
    if (TargetDead(s)) {
        KillNow(index, false);
        return nullptr;
    }
    return &s;
}

// The token is asked first: once it has expired writeObject no longer points to a live object, and
// the short circuit keeps IsDestroying from being called on it.
bool TweenService::TargetDead(const TweenSlot& s) const {
    if (s.hasWriteTarget && (s.writeLife.expired() || s.writeObject->IsDestroying())) return true;
    return s.hasLink && (s.linkLife.expired() || s.linkObject->IsDestroying());
}

// Marks the tween as ended but leaves the slot and active_ alone, since a loop over active_ or a
// holder of a reference may be further up the stack; Collect frees the slot later. Raising run
// makes a pass under way stop. onKill is left out for dead targets and for items that die with
// their sequence.
void TweenService::KillNow(std::uint32_t index, bool callOnKill) {
    TweenSlot& s = At(index);
    if (s.killed) return;
    s.killed = true;
    ++s.run;
    s.playing = false;
    killed_.push_back(index);
    // An item killed on its own may have had its slot given to another tween; the generation check
    // spares that one.
    for (const SequenceItem& item : s.items)
        if (At(item.index).generation == item.generation) KillNow(item.index, false);
    if (callOnKill && !s.onKill.IsEmpty()) {
        const Action call = s.onKill;
        if (call.IsAlive()) call();
    }
}

void TweenService::Collect() {
    if (killed_.empty()) return;
    // Filtered while the killed flags can still be read, before the slots are reset. Tweens that
    // went into a sequence leave the list too, as their parent moves them.
    std::erase_if(active_, [this](std::uint32_t i) { return At(i).killed || At(i).nested; });
    for (std::uint32_t index : killed_) {
        TweenSlot& s = At(index);
        // The new generation makes old handles fail in Find. On wrap-around 0 is passed over.
        ++s.generation;
        if (s.generation == 0) s.generation = 1;
        s.Reset();
        free_.push_back(index);
    }
    killed_.clear();
}

// Runs one callback and tells the caller whether it may go on: false means the tween was killed,
// rewound or completed meanwhile, so what the caller was about to do no longer applies. An action
// that is not alive is skipped.
bool TweenService::Call(std::uint32_t index, Action TweenSlot::*which) {
    TweenSlot& s = At(index);
    if ((s.*which).IsEmpty()) return !s.killed;
    const std::uint32_t run = s.run;
    const Action call = s.*which;  // the callback may replace itself
    if (call.IsAlive()) call();
    return !s.killed && s.run == run;
}

// Length inside a sequence: delay 0.5 and three loops of 2 seconds give 6.5. An endless tween
// counts one loop.
float TweenService::Span(const TweenSlot& s) {
    return s.delay + (s.loops < 0 ? s.duration : s.duration * static_cast<float>(std::max(s.loops, 1)));
}

// ---- creation and settings -------------------------------------------------------------------------

void TweenService::SetDelay(std::uint32_t index, float delay) {
    TweenSlot& s = At(index);
    if (!(delay >= 0) || std::isinf(delay)) {
        Debug::LogWarning("Tween: delay " + std::to_string(delay) + " is not a usable length; using 0");
        delay = 0;
    }
    if (s.startFired || s.nested) {
        Debug::LogWarning(
            "Tween: SetDelay on a tween that has already started (or is in a sequence) is ignored");
        return;
    }
    s.delay = delay;
    s.delayLeft = delay;
    if (s.appliedAtOnce && delay > 0) {
        ApplyStart(s);
        s.appliedAtOnce = false;
    }
}

void TweenService::SetRelative(std::uint32_t index, bool relative) {
    TweenSlot& s = At(index);
    if (s.relative == relative) return;
    if (s.startFired || s.fromSet) {
        Debug::LogWarning("Tween: SetRelative after the tween started (or after From) is ignored");
        return;
    }
    s.relative = relative;
    // Undo first, since Startup reads the current value as the start. From 2 with end 3, the
    // target goes back from 3 to 2 and then to 2 + 3 = 5; without the undo it would reach 6.
    if (s.appliedAtOnce) {
        ApplyStart(s);
        s.startupDone = false;
        Startup(s);
        ApplyFinal(s);
    }
}

void TweenService::SetLoops(std::uint32_t index, int loops, LoopType type) {
    TweenSlot& s = At(index);
    if (loops < -1) {
        Debug::LogWarning("Tween: loop count " + std::to_string(loops) + " read as endless (-1)");
        loops = -1;
    }
    if (s.nested) {
        Debug::LogWarning("Tween: SetLoops on a tween in a sequence is ignored");
        return;
    }
    s.loops = loops == 0 ? 1 : loops;
    s.loopType = type;
    // The loop settings change where a tween ends: from 0 to 10, two yoyo loops end at 0 and three
    // incremental ones at 30.
    if (s.appliedAtOnce) ApplyFinal(s);
}

// Makes the tween run towards the current value, or from a given start to its end. When fading to
// 1 from an alpha of 0.4, an empty from starts at 1 and ends at 0.4. The start is written here,
// even if a delay follows, so the target does not show its old value first.
void TweenService::From(std::uint32_t index, std::optional<Vector4> from) {
    TweenSlot& s = At(index);
    if (s.startFired || (s.startupDone && !s.appliedAtOnce)) {
        Debug::LogWarning("Tween: From on a tween that has already started is ignored");
        return;
    }
    if (IsRotation(s.kind) || s.kind == TweenKind::Sequence) {
        Debug::LogWarning("Tween: From is not available on rotation tweens and sequences; ignored");
        return;
    }
    // Capture must read the target's own value, not the end written at creation.
    if (s.appliedAtOnce) {
        ApplyStart(s);
        s.appliedAtOnce = false;
    }
    const Vector4 current = Capture(s);
    Vector4 end = s.relative ? current + s.endGiven : s.endGiven;
    if (from) {
        s.start = s.relative ? current + *from : *from;
    } else {
        s.start = end;
        end = current;
    }
    if (HasAxisMask(s.kind))
        for (int i = 0; i < 3; ++i)
            if (!(s.axisMask & (1u << i))) s.start[i] = end[i] = current[i];
    s.change = end - s.start;
    s.startupDone = true;
    s.fromSet = true;
    Write(s, s.start, 0);
    if (s.duration <= 0 && s.delay <= 0) {
        ApplyFinal(s);
        s.appliedAtOnce = true;
    }
}

// ---- frame update ----------------------------------------------------------------------------------

void TweenService::OnTweens() {
    frame_ = Time::frameCount();
    const float dt = Time::deltaTime();
    const float unscaledDt = Time::unscaledDeltaTime();
    const std::size_t count = active_.size();  // tweens made during the pass move from the next frame
    // Walks by index because callbacks may add tweens and make active_ reallocate. Kills during
    // the pass just set flags, and Collect removes the entries after it.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        TweenSlot& s = At(index);
        if (s.killed || s.nested) continue;
        if (TargetDead(s)) {
            KillNow(index, false);  // its target is gone: nothing of it runs again
            continue;
        }
        if (!s.playing || s.complete || s.skipFrame == frame_) continue;
        Advance(index, s.unscaled ? unscaledDt : dt);
    }
    Collect();
}

// Moves one tween by dt: first the delay, then start-up and onStart, then whole loops, then the
// position within the current loop. Callbacks and writes can kill or rewind the tween, so the code
// checks run before it goes on.
void TweenService::Advance(std::uint32_t index, float dt) {
    TweenSlot* s = &At(index);
    const std::uint32_t run = s->run;
    auto gone = [&] { return s->killed || s->run != run; };

    if (s->delayLeft > 0) {
        s->delayLeft -= dt;
        if (s->delayLeft > 0) return;
        // The part of the frame beyond the delay goes into the tween: 0.02 left and a dt of 0.05
        // give 0.03.
        dt = -s->delayLeft;
        s->delayLeft = 0;
    }
    if (!s->startupDone) Startup(*s);
    if (!s->startFired) {
        s->startFired = true;
        if (!Call(index, &TweenSlot::onStart)) return;
    }
    // The loops of a tween without length fall together, so onStepComplete is not called and an
    // endless one finishes too.
    if (s->duration <= 0) {
        ApplyFinal(*s);
        if (gone()) return;
        s->completedLoops = std::max(s->loops, 1);
        if (!Call(index, &TweenSlot::onUpdate)) return;
        Finish(index);
        return;
    }

    s->loopElapsed += dt;
    while (s->loopElapsed >= s->duration) {
        const int loops = std::max(s->loops, 1);
        if (s->loops >= 0 && s->completedLoops + 1 >= loops) {
            // Pinned to the end with fraction 1, so the target lands on its final value however
            // far the frame overshot.
            s->loopElapsed = s->duration;
            ApplyAt(*s, loops - 1, 1);
            if (gone()) return;
            s->completedLoops = loops;
            if (!Call(index, &TweenSlot::onUpdate)) return;
            if (!Call(index, &TweenSlot::onStepComplete)) return;
            Finish(index);
            return;
        }
        if (s->kind == TweenKind::Sequence) {
            ApplyAt(*s, s->completedLoops, 1);  // the end of every loop runs its callbacks
            if (gone()) return;
        }
        if (s->onStepComplete.IsEmpty() && s->kind != TweenKind::Sequence) {
            // A long frame over a short loop: skip the whole loops at once.
            double n = std::floor(static_cast<double>(s->loopElapsed) / s->duration);
            // Duration 0.1 and elapsed 0.35 skip three loops and leave 0.05. The cap leaves the
            // last loop to the branch above, which finishes the tween, and the lower bound of 1
            // makes sure the while loop moves on.
            if (s->loops >= 0) n = std::min(n, static_cast<double>(loops - 1 - s->completedLoops));
            n = std::max(n, 1.0);
            s->completedLoops += static_cast<int>(n);
            s->loopElapsed -= static_cast<float>(n * s->duration);
        } else {
            ++s->completedLoops;
            s->loopElapsed -= s->duration;
            if (!Call(index, &TweenSlot::onStepComplete)) return;
        }
        // Endless loops only need the parity (yoyo), unless they add up.
        if (s->loops < 0 && s->loopType != LoopType::Incremental && s->completedLoops > (1 << 30))
            s->completedLoops &= 1;
    }
    ApplyAt(*s, s->completedLoops, s->loopElapsed / s->duration);
    if (gone()) return;
    Call(index, &TweenSlot::onUpdate);
}

// The state is set before onComplete so that the callback can restart the tween: Restart clears
// complete and raises run, and the auto-kill below then leaves it alone. A kill made here runs
// onKill after onComplete.
void TweenService::Finish(std::uint32_t index) {
    TweenSlot& s = At(index);
    s.complete = true;
    s.playing = false;
    const std::uint32_t run = s.run;
    if (!Call(index, &TweenSlot::onComplete)) return;
    if (s.complete && s.autoKill && !s.killed && s.run == run) KillNow(index, true);
}

// ---- evaluation and writing ------------------------------------------------------------------------

Vector4 TweenService::Capture(const TweenSlot& s) const {
    switch (s.kind) {
        case TweenKind::Position:
            return FromXyz(static_cast<Transform*>(s.writeTarget)->position());
        case TweenKind::LocalPosition:
            return FromXyz(static_cast<Transform*>(s.writeTarget)->localPosition());
        case TweenKind::Scale:
            return FromXyz(static_cast<Transform*>(s.writeTarget)->localScale());
        case TweenKind::Rotation:
            return FromXyz(static_cast<Transform*>(s.writeTarget)->eulerAngles());
        case TweenKind::LocalRotation:
            return FromXyz(static_cast<Transform*>(s.writeTarget)->localEulerAngles());
        case TweenKind::LookAt:
            return s.endGiven;
        case TweenKind::AnchorPos: {
            const Vector2 p = static_cast<RectTransform*>(s.writeTarget)->anchoredPosition;
            return {p.x, p.y, 0, 0};
        }
        case TweenKind::SizeDelta: {
            const Vector2 p = static_cast<RectTransform*>(s.writeTarget)->sizeDelta;
            return {p.x, p.y, 0, 0};
        }
        case TweenKind::GroupAlpha:
            return {static_cast<CanvasGroup*>(s.writeTarget)->alpha(), 0, 0, 0};
        case TweenKind::ImageAlpha:
            return {static_cast<Image*>(s.writeTarget)->color.a, 0, 0, 0};
        case TweenKind::ImageColor:
            return FromColor(static_cast<Image*>(s.writeTarget)->color);
        case TweenKind::ImageFill:
            return {static_cast<Image*>(s.writeTarget)->fillAmount(), 0, 0, 0};
        case TweenKind::TextAlpha:
            return {static_cast<Text*>(s.writeTarget)->color.a, 0, 0, 0};
        case TweenKind::TextColor:
            return FromColor(static_cast<Text*>(s.writeTarget)->color);
        case TweenKind::Float:
        case TweenKind::Vector2Value:
        case TweenKind::Vector3Value:
        case TweenKind::ColorValue:
            return s.getter ? s.getter() : Vector4{0};
        case TweenKind::Sequence:
            break;
    }
    return Vector4{0};
}

// Captures the start and works out where the tween goes. Position-like and value kinds get start
// and change; rotations get qStart and, depending on the mode, either qEnd for a slerp or angles
// in start and change. From has done this work already, so such a tween returns early.
void TweenService::Startup(TweenSlot& s) {
    s.startupDone = true;
    if (s.kind == TweenKind::Sequence || s.fromSet) return;
    if (s.kind == TweenKind::LookAt) {
        auto* t = static_cast<Transform*>(s.writeTarget);
        s.qStart = t->rotation();
        const Vector3 direction = Xyz(s.endGiven) - t->position();
        // A direction of almost no length gives no heading; keeping the start rotation lets the
        // tween run its time without turning.
        if (glm::length(direction) < 1e-5f) {
            s.qEnd = s.qStart;  // nothing to turn to
            return;
        }
        const Quaternion look = Quat::LookRotation(direction, s.lookUp);
        if (s.axisConstraint == AxisConstraint::None) {
            s.qEnd = look;
            return;
        }
        Vector3 euler = Quat::EulerAngles(s.qStart);
        const Vector3 target = Quat::EulerAngles(look);
        const int axis = s.axisConstraint == AxisConstraint::X   ? 0
                         : s.axisConstraint == AxisConstraint::Y ? 1
                                                                 : 2;
        // One angle is taken from the look rotation: start (10, 20, 30) and look (5, 90, 0) with Y
        // give (10, 90, 30).
        euler[axis] = target[axis];
        s.qEnd = Quat::Euler(euler);
        return;
    }
    if (s.kind == TweenKind::Rotation || s.kind == TweenKind::LocalRotation) {
        auto* t = static_cast<Transform*>(s.writeTarget);
        s.qStart = s.kind == TweenKind::Rotation ? t->rotation() : t->localRotation();
        const Vector3 given = Xyz(s.endGiven);
        switch (s.rotateMode) {
            case RotateMode::LocalAxisAdd:
            case RotateMode::WorldAxisAdd:
                // The angles grow from zero and Write combines them with qStart, so the start
                // rotation is not part of start.
                s.start = Vector4{0};
                s.change = FromXyz(given);
                return;
            case RotateMode::FastBeyond360:
                // eulerPath makes Write interpolate angles, where a slerp could not tell 720 from
                // 0. From 0 to 720 about y, the halfway value is 360.
                s.eulerPath = true;
                s.start = Capture(s);
                s.change = s.relative ? FromXyz(given) : FromXyz(given) - s.start;
                return;
            case RotateMode::Fast:
                s.start = Capture(s);
                if (s.relative) {
                    s.eulerPath = true;
                    s.change = FromXyz(given);
                } else if (s.loopType == LoopType::Incremental) {
                    // Adding up needs angles; take each axis the short way.
                    s.eulerPath = true;
                    // From 350 to 10 the step is 20, not -340, and each further loop adds another
                    // 20.
                    for (int i = 0; i < 3; ++i) s.change[i] = Mathf::DeltaAngle(s.start[i], given[i]);
                    s.change.w = 0;
                } else {
                    s.qEnd = Quat::Euler(given);
                }
                return;
        }
        return;
    }
    s.start = Capture(s);
    Vector4 end = s.relative ? s.start + s.endGiven : s.endGiven;
    // Masked-out axes get no change: start (1, 2, 3), end (0, 5, 0) and mask 0b010 give a change
    // of (0, 3, 0).
    if (HasAxisMask(s.kind))
        for (int i = 0; i < 3; ++i)
            if (!(s.axisMask & (1u << i))) end[i] = s.start[i];
    s.change = end - s.start;
}

// Puts one evaluated value into the target. v comes from start and change; eased is needed by the
// rotations that slerp between qStart and qEnd, which do not look at v.
void TweenService::Write(TweenSlot& s, const Vector4& v, float eased) {
    switch (s.kind) {
        case TweenKind::Position: {
            auto* t = static_cast<Transform*>(s.writeTarget);
            // Masked-out axes are read from the target at each write, so an x tween and a y tween
            // can run on one transform together.
            t->SetPosition(s.axisMask == 0b111 ? Xyz(v) : Masked(t->position(), v, s.axisMask));
            return;
        }
        case TweenKind::LocalPosition: {
            auto* t = static_cast<Transform*>(s.writeTarget);
            t->SetLocalPosition(s.axisMask == 0b111 ? Xyz(v) : Masked(t->localPosition(), v, s.axisMask));
            return;
        }
        case TweenKind::Scale: {
            auto* t = static_cast<Transform*>(s.writeTarget);
            t->SetLocalScale(s.axisMask == 0b111 ? Xyz(v) : Masked(t->localScale(), v, s.axisMask));
            return;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            auto* t = static_cast<Transform*>(s.writeTarget);
            Quaternion q;
            // The side of the product decides the axes: an added turn on the right of qStart is
            // about the object's own axes, on the left about those of the space the rotation is
            // set in.
            if (s.rotateMode == RotateMode::LocalAxisAdd)
                q = s.qStart * Quat::Euler(Xyz(v));
            else if (s.rotateMode == RotateMode::WorldAxisAdd)
                q = Quat::Euler(Xyz(v)) * s.qStart;
            else if (s.eulerPath)
                q = Quat::Euler(Xyz(v));
            else
                q = Quaternion(glm::slerp(s.qStart.glm(), s.qEnd.glm(), eased));
            if (s.kind == TweenKind::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
        case TweenKind::LookAt:
            static_cast<Transform*>(s.writeTarget)
                ->SetRotation(Quaternion(glm::slerp(s.qStart.glm(), s.qEnd.glm(), eased)));
            return;
        case TweenKind::AnchorPos: {
            auto* rt = static_cast<RectTransform*>(s.writeTarget);
            rt->anchoredPosition = Masked(rt->anchoredPosition, v, s.axisMask);
            return;
        }
        case TweenKind::SizeDelta: {
            auto* rt = static_cast<RectTransform*>(s.writeTarget);
            rt->sizeDelta = Masked(rt->sizeDelta, v, s.axisMask);
            return;
        }
        case TweenKind::GroupAlpha:
            static_cast<CanvasGroup*>(s.writeTarget)->SetAlpha(v.x);
            return;
        case TweenKind::ImageAlpha:
            static_cast<Image*>(s.writeTarget)->color.a = v.x;
            return;
        case TweenKind::ImageColor:
            static_cast<Image*>(s.writeTarget)->color = ToColor(v);
            return;
        case TweenKind::ImageFill:
            static_cast<Image*>(s.writeTarget)->SetFillAmount(v.x);
            return;
        case TweenKind::TextAlpha:
            static_cast<Text*>(s.writeTarget)->color.a = v.x;
            return;
        case TweenKind::TextColor:
            static_cast<Text*>(s.writeTarget)->color = ToColor(v);
            return;
        case TweenKind::Float:
        case TweenKind::Vector2Value:
        case TweenKind::Vector3Value:
        case TweenKind::ColorValue:
            if (s.setter) s.setter(v);
            return;
        case TweenKind::Sequence:
            return;
    }
}

// Turns a loop number and a fraction of that loop into a value. An odd yoyo loop runs mirrored, so
// fraction 0.25 is evaluated at 0.75. Incremental loops shift the base: start 0, change 10, loop 2
// and an eased 0.5 give 25. For a sequence the eased fraction times the duration is the time to
// play.
void TweenService::ApplyAt(TweenSlot& s, int loop, float fraction) {
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1);
    const float f = backwards ? 1 - fraction : fraction;
    const float eased = Easing::Evaluate(s.ease, f, s.easeParam1, s.easeParam2);
    if (s.kind == TweenKind::Sequence) {
        SequenceApply(s, eased * s.duration, loop);
        return;
    }
    Vector4 base = s.start;
    if (s.loopType == LoopType::Incremental) base += s.change * static_cast<float>(loop);
    Write(s, base + s.change * eased, eased);
}

void TweenService::ApplyStart(TweenSlot& s) {
    if (!s.startupDone) return;
    if (s.kind == TweenKind::Sequence) {
        RewindSequence(s);
        return;
    }
    Write(s, s.start, 0);
}

void TweenService::ApplyFinal(TweenSlot& s) {
    // An endless tween ends with the loop it is in. With four yoyo loops the last is loop 3, which
    // runs backwards, so the final value is the start.
    const int loop = s.loops < 0 ? s.completedLoops : std::max(s.loops, 1) - 1;
    ApplyAt(s, loop, 1);
}

// ---- control ---------------------------------------------------------------------------------------

void TweenService::Play(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (s.nested || s.complete || s.playing) return;
    s.playing = true;
    s.skipFrame = Time::frameCount();
}

void TweenService::Pause(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (!s.nested) s.playing = false;
}

void TweenService::Rewind(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (s.nested) return;
    // Tells a pass of this tween further up the stack to stop. startupDone is kept, so a replay
    // uses the captured start values instead of whatever the target holds now.
    ++s.run;
    ApplyStart(s);
    s.delayLeft = s.delay;
    s.loopElapsed = 0;
    s.completedLoops = 0;
    s.complete = false;
    s.startFired = false;
    s.playing = false;
}

void TweenService::Restart(std::uint32_t index, bool includeDelay) {
    TweenSlot& s = At(index);
    if (s.nested) return;
    Rewind(index);
    if (!includeDelay) s.delayLeft = 0;
    s.playing = true;
    s.skipFrame = Time::frameCount();
}

void TweenService::Complete(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (s.killed || s.complete) return;
    if (s.nested) {
        Debug::LogWarning("Tween: a tween inside a sequence completes with its sequence");
        return;
    }
    const std::uint32_t run = ++s.run;  // stops a pass of this tween that may be under way
    s.delayLeft = 0;
    if (!s.startupDone) Startup(s);
    if (!s.startFired) {
        s.startFired = true;
        if (!Call(index, &TweenSlot::onStart)) return;
    }
    ApplyFinal(s);
    if (s.killed || s.run != run) return;
    s.completedLoops = std::max(s.loops, 1);
    s.loopElapsed = s.duration;
    if (!Call(index, &TweenSlot::onUpdate)) return;
    Finish(index);
}

void TweenService::Kill(std::uint32_t index, bool complete) {
    TweenSlot& s = At(index);
    if (s.killed) return;
    // With auto-kill on, Complete may already have killed the tween and run onKill; KillNow then
    // returns without running it twice.
    if (complete && !s.complete && !s.nested) Complete(index);
    KillNow(index, true);
}

// ---- queries ---------------------------------------------------------------------------------------

int TweenService::KillMatching(const Object* target, std::string_view id, bool byId, bool complete) {
    int killed = 0;
    // The count is fixed first so that tweens started by the callbacks of those being killed are
    // left alone. The list does not shrink meanwhile, as Collect is what removes entries.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        const TweenSlot& s = At(index);
        if (s.killed || s.nested) continue;
        // Compares object identity, so killing by a GameObject does not reach tweens that write
        // its components unless SetTarget named it.
        const bool match = byId ? s.id == id : (s.filterTarget == target || s.writeObject == target);
        if (!match) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

int TweenService::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        if (At(index).killed || At(index).nested) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

bool TweenService::IsTweening(const Object* target) const {
    for (std::uint32_t index : active_) {
        const TweenSlot& s = At(index);
        // A tween still waiting out its delay counts, since it is playing.
        if (s.killed || s.nested || s.complete || !s.playing || TargetDead(s)) continue;
        if (s.filterTarget == target || s.writeObject == target) return true;
    }
    return false;
}

int TweenService::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : active_) {
        const TweenSlot& s = At(index);
        // Paused tweens and finished ones kept for a restart are counted as well.
        if (!s.killed && !s.nested && !TargetDead(s)) ++n;
    }
    return n;
}

}  // namespace platform::detail
