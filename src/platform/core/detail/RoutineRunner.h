#pragma once
// Keeps the running routines and resumes each one whose wait is over.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour;

class RoutineRunner {
  public:
    ~RoutineRunner();
    Coroutine Start(Behaviour& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour& owner);
    // endOfFrame: resume only the end-of-frame waits; otherwise every other kind.
    void ResumeDue(bool endOfFrame);
    std::size_t Count() const { return routines_.size(); }
    void Clear();
    // Starts a routine owned by the behaviour whose routine is running now; returns its end flag.
    std::shared_ptr<const bool> StartChild(Routine routine);

  private:
    struct State {
        std::uint64_t id;
        Routine::Handle handle;
        Ref<Behaviour> owner;
        Behaviour* ownerRaw;
        std::shared_ptr<bool> done;
        int suspendedFrame;
        bool executing = false;
        bool stopped = false;
    };
    bool IsDue(const State& s, bool endOfFrame) const;
    void Step(State& s);
    void Finish(State& s);

    std::vector<std::unique_ptr<State>> routines_;
    std::uint64_t nextId_ = 1;
    Behaviour* executingOwner_ = nullptr;
};

}  // namespace platform
