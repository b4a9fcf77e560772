#pragma once
// The asynchronous result of a simulated Firebase call. It ends later, on the main thread, in one of three
// ways; continuations run on the main thread once it has ended (a continuation added to an ended task runs
// at the next frame, never inside the call). As in .NET, IsCompleted is true for every end (also faulted or
// canceled); IsCompletedSuccessfully tells a good end.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Delegate.h"

namespace platform::sdk::detail {
// Runs fn on the main thread at the next update of the simulation.
void PostToMainThread(std::function<void()> fn);
}  // namespace platform::sdk::detail

namespace platform::sdk::firebase {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

template <class T>
class Task {
  public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Continuation = Delegate<void(const Task&)>;

    Task() : state_(std::make_shared<State>()) {}

    TaskStatus Status() const { return state_->status; }
    bool IsCompleted() const { return state_->status != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return state_->status == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return state_->status == TaskStatus::Faulted; }
    bool IsCanceled() const { return state_->status == TaskStatus::Canceled; }
    // The value of a successful task (a default value otherwise).
    const Value& Result() const requires(!std::is_void_v<T>) { return state_->value; }
    // The fault's text; empty unless faulted.
    const std::string& Exception() const { return state_->error; }

    void ContinueWithOnMainThread(Continuation continuation) const {
        if (!IsCompleted()) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
        detail::PostToMainThread([task = *this, continuation] {
            if (continuation.IsAlive()) continuation(task);
        });
    }

    // Simulation side: end the task (from the main thread) and run its continuations. Only the first end
    // counts.
    void SetResult(Value value = {}) {
        if (IsCompleted()) return;
        state_->value = std::move(value);
        Finish(TaskStatus::RanToCompletion);
    }
    void SetException(std::string error) {
        if (IsCompleted()) return;
        state_->error = std::move(error);
        Finish(TaskStatus::Faulted);
    }
    void SetCanceled() {
        if (!IsCompleted()) Finish(TaskStatus::Canceled);
    }

  private:
    struct State {
        TaskStatus status = TaskStatus::Running;
        Value value{};
        std::string error;
        std::vector<Continuation> continuations;
    };
    void Finish(TaskStatus status) {
        state_->status = status;
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        for (const auto& c : continuations)
            if (c.IsAlive()) c(*this);
    }
    std::shared_ptr<State> state_;
};

}  // namespace platform::sdk::firebase
