#pragma once
// Routines: C++20 coroutines owned by a behaviour. A routine runs at once up to its first co_await and is
// resumed by the engine once its wait is over, never earlier than the next frame (the end-of-frame wait
// excepted). Routines stop when their object is deactivated or destroyed.
//
// Parameters are taken BY VALUE (or as Ref<T>): a reference parameter dangles after the first wait,
// because the caller's argument is gone by then. A routine with a reference parameter does not compile.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5f};
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready; }};
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace platform {

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Condition, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;  // resume once it answers true
    std::shared_ptr<const bool> childDone;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // co_await on a routine runs it as a child of the awaiting one (same owner) and waits for its end.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Handle to a started routine: stop it, ask whether it ended, or co_await its end.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::uint64_t id, std::shared_ptr<const bool> done)
        : id_(id), done_(std::move(done)) {}
    std::uint64_t id() const { return id_; }
    bool IsDone() const { return !done_ || *done_; }
    explicit operator bool() const { return id_ != 0; }
    std::shared_ptr<const bool> DoneFlag() const {
        return done_ ? done_ : std::make_shared<const bool>(true);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::Child, 0, {}, done_ ? done_ : std::make_shared<const bool>(true)};
    }
    void await_resume() const noexcept {}

  private:
    std::uint64_t id_ = 0;
    std::shared_ptr<const bool> done_;
};

// Scaled game seconds: held while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The engine's unscaled clock: runs during pause.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::NextFrame, 0, {}, {}}; }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::EndOfFrame, 0, {}, {}}; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::Condition, 0, predicate, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto p = predicate;
        h.promise().wait = {WaitKind::Condition, 0, [p] { return !p(); }, {}};
    }
    void await_resume() const noexcept {}
};

}  // namespace platform

namespace platform::detail {
// The implicit object of a member routine of an engine object comes first as a reference; every other
// parameter must be a value.
template <class... Args>
struct RoutineParams {
    static constexpr bool value = true;
};
template <class First, class... Rest>
struct RoutineParams<First, Rest...> {
    static constexpr bool objectFirst = std::is_base_of_v<Object, std::remove_cvref_t<First>>;
    static constexpr bool value =
        (!std::is_reference_v<First> || objectFirst) && (!std::is_reference_v<Rest> && ...);
};
}  // namespace platform::detail

template <class... Args>
struct std::coroutine_traits<platform::Routine, Args...> {
    static_assert(platform::detail::RoutineParams<Args...>::value,
                  "a routine takes its parameters by value: a reference parameter dangles after the first "
                  "wait (pass a copy, or a platform::Ref<T> for an engine object)");
    using promise_type = platform::Routine::promise_type;
};
