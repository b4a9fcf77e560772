/*
 * Steps the coroutines of behaviours and decides when each wait is over. An awaiter writes its
 * wait into the promise, IsDue reads it on a later pass, and Step resumes the routine. Ended
 * routines keep an empty handle in routines_ until ResumeDue sweeps them out, so stopping one in
 * the middle of a pass does not shift the list. The shared done flag outlives the State and tells
 * Coroutine handles and waiting parents that the routine ended.
 */
#include "platform/core/detail/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

RoutineRunner::~RoutineRunner() {
    Clear();
}

Coroutine RoutineRunner::Start(Behaviour& owner, Routine routine) {
    auto state = std::make_unique<State>();
    state->id = nextId_++;
    state->handle = routine.Release();
    state->owner = Ref<Behaviour>(&owner);
    state->ownerRaw = &owner;
    state->done = std::make_shared<bool>(false);
    state->suspendedFrame = Time::frameCount();
    // An empty routine is reported as already done and does not enter the list or the owner's
    // count.
    if (!state->handle) {
        *state->done = true;
        return Coroutine(state->id, state->done);
    }
    Coroutine handle(state->id, state->done);
    // Counted before the first step, because a routine without waits reaches Finish, which counts
    // down, inside Step.
    ++owner.runningRoutines_;
    State& ref = *state;
    routines_.push_back(std::move(state));
    Step(ref);  // runs up to the first wait, like the engines game programmers know
    return handle;
}

void RoutineRunner::Step(State& s) {
    s.executing = true;
    // Saved and restored because a step can start another routine, whose own step runs nested
    // inside this one.
    Behaviour* outer = std::exchange(executingOwner_, s.ownerRaw);
    // The old wait is cleared first, so what is found after the resume was set by this step.
    s.handle.promise().wait = {};
    s.handle.resume();
    executingOwner_ = outer;
    s.executing = false;
    s.suspendedFrame = Time::frameCount();
    // A routine that was stopped while running is destroyed here, once it has suspended.
    if (s.handle.done() || s.stopped) Finish(s);
}

void RoutineRunner::Finish(State& s) {
    // A second call does nothing, so the owner's count drops once per routine.
    if (!s.handle) return;
    s.handle.destroy();
    s.handle = {};
    *s.done = true;
    if (Behaviour* owner = s.owner.get()) --owner->runningRoutines_;
}

void RoutineRunner::Stop(std::uint64_t id) {
    for (auto& s : routines_)
        if (s->id == id && s->handle) {
            s->stopped = true;
            // A coroutine frame must not be destroyed while it runs, so a routine that stops
            // itself is only marked and Step finishes it.
            if (!s->executing) Finish(*s);
        }
}

void RoutineRunner::StopAll(const Behaviour& owner) {
    for (auto& s : routines_)
        if (s->ownerRaw == &owner && s->handle && !s->stopped) {
            s->stopped = true;
            if (!s->executing) Finish(*s);
        }
}

bool RoutineRunner::IsDue(const State& s, bool endOfFrame) const {
    const auto& wait = s.handle.promise().wait;
    // The end-of-frame pass skips the frame check below, so such a wait can end in the frame it
    // began.
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    if (wait.kind == WaitKind::EndOfFrame) return false;
    if (s.suspendedFrame >= Time::frameCount()) return false;  // never twice in one frame
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            // The small tolerance keeps rounding in the clock from costing an extra frame.
            return Time::timeAsDouble() + 1e-9 >= wait.until;
        case WaitKind::RealTime:
            return Time::unscaledTimeAsDouble() + 1e-9 >= wait.until;
        case WaitKind::Condition:
            return !wait.condition || wait.condition();
        case WaitKind::Child:
            // A parent stands before its child in routines_, so a child that ends during a pass
            // releases its parent on a later one.
            return !wait.childDone || *wait.childDone;
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineRunner::ResumeDue(bool endOfFrame) {
    // The count is fixed up front: routines started during the pass have already run their first
    // step and wait for the next pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        State& s = *routines_[i];
        if (!s.handle || s.stopped) continue;
        Behaviour* owner = s.owner.get();
        if (!owner || owner->IsDestroying()) {
            Finish(s);
            continue;
        }
        if (IsDue(s, endOfFrame)) Step(s);
    }
    std::erase_if(routines_, [](const std::unique_ptr<State>& s) { return !s->handle && !s->executing; });
}

void RoutineRunner::Clear() {
    for (auto& s : routines_)
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
            *s->done = true;
        }
    routines_.clear();
}

// Swallowing the exception lets the coroutine reach its final suspend point, so Step sees it as
// done and other routines go on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an unknown exception");
    }
}

std::shared_ptr<const bool> RoutineRunner::StartChild(Routine routine) {
    // Without a running owner the child is dropped unrun and counts as ended.
    if (!executingOwner_) return std::make_shared<const bool>(true);
    // Start() may grow routines_; the parent's State lives on the heap, so it stays valid.
    Coroutine child = Start(*executingOwner_, std::move(routine));
    return child.DoneFlag();
}

void Routine::await_suspend(Handle parent) {
    // The child belongs to the behaviour that runs the parent.
    auto done = Engine::Current().routines().StartChild(std::move(*this));
    parent.promise().wait = {WaitKind::Child, 0, {}, std::move(done)};
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: 0.5 s awaited at 2.0 gives 2.5, so with frames at 2.49 and 2.51 it
    // resumes at 2.51.
    h.promise().wait = {WaitKind::ScaledTime, Time::timeAsDouble() + seconds, {}, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::RealTime, Time::unscaledTimeAsDouble() + seconds, {}, {}};
}

}  // namespace platform
