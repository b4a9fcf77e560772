#pragma once
// What the engine knows about a behaviour's class, worked out once per class when the first one is added:
// which hooks and messages the class overrides, and direct calls to its frame hooks. The frame lists hold
// (behaviour, call) entries, so a frame walks a dense array instead of probing every object's memory, and
// physics sends a message only to the components whose class handles it.
//
// Registration happens in one place, RegisterComponentClass, called by GameObject::AddComponent; the
// header is public only because that template must see it. Game code has no use for anything here.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {
class Behaviour;
class Component;
class Collider;
class Collision;
class Collider2D;
}  // namespace platform

namespace platform::detail {

enum HookBit : std::uint32_t {
    kUpdateHook = 1u << 0,
    kFixedUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kAnimatorIKHook = 1u << 3,
    kTriggerEnterHook = 1u << 4,
    kTriggerStayHook = 1u << 5,
    kTriggerExitHook = 1u << 6,
    kCollisionEnterHook = 1u << 7,
    kCollisionExitHook = 1u << 8,
    kTriggerEnter2DHook = 1u << 9,
    kTriggerExit2DHook = 1u << 10,
    kPhysicsMessageHooks =
        kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook | kCollisionEnterHook | kCollisionExitHook,
};

struct HookEntry;
using HookList = std::vector<HookEntry>;
// Calls the hook of the entry at `at` and of the entries after it that share its run function (behaviours
// of one class, in a row), re-reading each entry after the call before it; returns the next index.
using HookRun = std::size_t (*)(HookList& list, std::size_t at, std::size_t count);

struct BehaviourClass {
    std::uint32_t overrides = 0;  // HookBits
    HookRun update = nullptr;
    HookRun fixedUpdate = nullptr;
    HookRun lateUpdate = nullptr;
};

// One frame-list entry; run is null until the behaviour has started (and when the slot was let go).
struct HookEntry {
    Behaviour* behaviour = nullptr;
    HookRun run = nullptr;
};

template <class Call>
std::size_t RunSameClass(HookList& list, std::size_t at, std::size_t count, HookRun self, Call call) {
    do {
        call(*list[at].behaviour);
        ++at;
    } while (at < count && list[at].run == self);
    return at;
}

template <class Signature>
using BaseHook = Signature Behaviour::*;

// A member declared by T or a class between it and Behaviour has that class in its pointer type. A hook
// the class hides (declared private or protected) cannot be looked at and counts as overridden.
#define WC_OVERRIDES(T, member, Signature)                                     \
    [] {                                                                       \
        if constexpr (requires { &T::member; })                                \
            return !std::is_same_v<decltype(&T::member), BaseHook<Signature>>; \
        else                                                                   \
            return true;                                                       \
    }()
#define WC_HOOK_CALL(T, member)                                               \
    [](HookList& list, std::size_t at, std::size_t count) -> std::size_t {    \
        return RunSameClass(list, at, count, list[at].run, [](Behaviour& b) { \
            if constexpr (requires(T & t) { t.T::member(); })                 \
                static_cast<T&>(b).T::member();                               \
            else                                                              \
                b.member();                                                   \
        });                                                                   \
    }

template <class T>
BehaviourClass MakeBehaviourClass() {
    BehaviourClass c;
    auto bit = [&c](bool overridden, std::uint32_t hook) {
        if (overridden) c.overrides |= hook;
    };
    bit(WC_OVERRIDES(T, Update, void()), kUpdateHook);
    bit(WC_OVERRIDES(T, FixedUpdate, void()), kFixedUpdateHook);
    bit(WC_OVERRIDES(T, LateUpdate, void()), kLateUpdateHook);
    bit(WC_OVERRIDES(T, OnAnimatorIK, void(int)), kAnimatorIKHook);
    bit(WC_OVERRIDES(T, OnTriggerEnter, void(Collider&)), kTriggerEnterHook);
    bit(WC_OVERRIDES(T, OnTriggerStay, void(Collider&)), kTriggerStayHook);
    bit(WC_OVERRIDES(T, OnTriggerExit, void(Collider&)), kTriggerExitHook);
    bit(WC_OVERRIDES(T, OnCollisionEnter, void(Collision&)), kCollisionEnterHook);
    bit(WC_OVERRIDES(T, OnCollisionExit, void(Collision&)), kCollisionExitHook);
    bit(WC_OVERRIDES(T, OnTriggerEnter2D, void(Collider2D&)), kTriggerEnter2DHook);
    bit(WC_OVERRIDES(T, OnTriggerExit2D, void(Collider2D&)), kTriggerExit2DHook);
    // The object is exactly a T (AddComponent made it), so the qualified call is the final overrider; a
    // hook T hides is called through the vtable.
    c.update = WC_HOOK_CALL(T, Update);
    c.fixedUpdate = WC_HOOK_CALL(T, FixedUpdate);
    c.lateUpdate = WC_HOOK_CALL(T, LateUpdate);
    return c;
}
#undef WC_OVERRIDES
#undef WC_HOOK_CALL

template <class T>
const BehaviourClass& BehaviourClassOf() {
    static const BehaviourClass c = MakeBehaviourClass<T>();
    return c;
}

// Counts components added and removed anywhere, so caches of who handles what know when to look again.
inline std::uint64_t componentEpoch = 1;

// The class record of a component: null for components that are not behaviours (or were not added
// through AddComponent).
const BehaviourClass* ClassOf(const Component& component);
void SetClass(Component& component, const BehaviourClass& record);

// The single registration point of a component's class, before it is attached.
template <class T>
void RegisterComponentClass(T& component) {
    if constexpr (std::is_base_of_v<Behaviour, T>) SetClass(component, BehaviourClassOf<T>());
}

}  // namespace platform::detail
