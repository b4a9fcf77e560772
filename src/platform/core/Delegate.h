#pragma once
// A callback with identity: a delegate made for a target object and a member handler compares equal to
// any other delegate made for the same pair, so a subscriber can unsubscribe with a freshly built one.
// A free callback (lambda) is unique: it only equals copies of itself.
//
// A lambda that captures anything must say who owns it, so it can never run after what it captured
// is gone: Action([this] { Grant(2); }, this) is dropped once `this` is destroyed. A lambda that
// captures nothing may go without an owner. A capturing callback that holds no engine object (a
// test's local counter, the app's own state) is wrapped in Unowned(...), which says so.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

namespace platform {

// The identity of a delegate, independent of its signature: what two delegates for the same target and
// handler share.
struct DelegateKey {
    const void* target = nullptr;
    const void* thunk = nullptr;  // or the free callback's storage
    unsigned char pmf[2 * sizeof(void*)] = {};
    friend bool operator==(const DelegateKey& a, const DelegateKey& b) {
        return a.target == b.target && a.thunk == b.thunk && std::memcmp(a.pmf, b.pmf, sizeof(a.pmf)) == 0;
    }
};

struct DelegateKeyHash {
    std::size_t operator()(const DelegateKey& k) const {
        std::size_t h = std::hash<const void*>{}(k.target) ^ (std::hash<const void*>{}(k.thunk) << 1);
        for (unsigned char byte : k.pmf) h = h * 131 + byte;
        return h;
    }
};

// A capturing callback marked as holding no engine object: Unowned([&] { ++calls; }). Accepted by any
// delegate without an owner; for tests' locals and the app's own state, never for `this` of a component.
template <class F>
struct UnownedCallback {
    F fn;
};
template <class F>
UnownedCallback<std::decay_t<F>> Unowned(F&& fn) {
    return {std::forward<F>(fn)};
}

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
  public:
    Delegate() = default;

    // Member handler on an engine object: held weakly, skipped once the object is gone.
    template <class T, class U>
    Delegate(T* target, R (U::*handler)(A...)) {
        static_assert(std::is_base_of_v<U, T>, "handler must be a member of the target's class");
        static_assert(std::is_base_of_v<Object, T>,
                      "a member handler's target must be an engine object (a component), so the delegate can "
                      "tell once it is gone; for anything else use a lambda with an owner");
        static_assert(sizeof(handler) <= sizeof(pmf_), "member pointer too large");
        U* self = target;
        target_ = self;
        weak_ = true;  // a null target reads as dead
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
        std::memcpy(pmf_, &handler, sizeof(handler));
        thunk_ = [](void* t, const unsigned char* pmf, A... args) -> R {
            R (U::*h)(A...);
            std::memcpy(&h, pmf, sizeof(h));
            return (static_cast<U*>(t)->*h)(std::forward<A>(args)...);
        };
    }

    // Free callback owned by an engine object: dropped (reads as dead) once the owner is gone.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& fn, const Object* owner)
        : fn_(std::make_shared<std::function<R(A...)>>(std::forward<F>(fn))) {
        WC_ASSERT(owner, "a callback was given a null owner; pass the object whose members it calls");
        life_ = owner->LifeToken(), weak_ = true;
    }

    // Free callback without an owner: only a lambda that captures nothing (it cannot outlive anything).
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& fn) : fn_(std::make_shared<std::function<R(A...)>>(std::forward<F>(fn))) {
        static_assert(
            std::is_convertible_v<std::decay_t<F>, R (*)(A...)>,
            "this callback captures something: give it its owner, Action([this] { ... }, this), "
            "so it dies with that object, or wrap it in Unowned(...) when it holds no engine object");
    }

    // A capturing callback that holds no engine object and may outlive every one of them.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...>>>
    Delegate(UnownedCallback<F> fn) : fn_(std::make_shared<std::function<R(A...)>>(std::move(fn.fn))) {}

    bool IsEmpty() const { return !thunk_ && !fn_; }
    // False once a weakly held target or owner has been deleted.
    bool IsAlive() const { return !IsEmpty() && !(weak_ && life_.expired()); }
    explicit operator bool() const { return IsAlive(); }

    R operator()(A... args) const {
        if (thunk_) return thunk_(target_, pmf_, std::forward<A>(args)...);
        return (*fn_)(std::forward<A>(args)...);
    }

    const void* Target() const { return target_; }

    DelegateKey Key() const {
        DelegateKey k;
        if (fn_) {
            k.thunk = fn_.get();
            return k;
        }
        k.target = target_;
        k.thunk = reinterpret_cast<const void*>(thunk_);
        std::memcpy(k.pmf, pmf_, sizeof(k.pmf));
        return k;
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.fn_ || b.fn_) return a.fn_ == b.fn_;
        return a.target_ == b.target_ && a.thunk_ == b.thunk_ &&
               std::memcmp(a.pmf_, b.pmf_, sizeof(pmf_)) == 0;
    }

    std::size_t Hash() const { return DelegateKeyHash{}(Key()); }

  private:
    using Thunk = R (*)(void*, const unsigned char*, A...);
    void* target_ = nullptr;
    alignas(std::max_align_t) unsigned char pmf_[2 * sizeof(void*)] = {};
    Thunk thunk_ = nullptr;
    std::shared_ptr<std::function<R(A...)>> fn_;
    std::weak_ptr<const void> life_;
    bool weak_ = false;
};

template <class Sig>
struct DelegateHash {
    std::size_t operator()(const Delegate<Sig>& d) const { return d.Hash(); }
};

using Action = Delegate<void()>;

}  // namespace platform
