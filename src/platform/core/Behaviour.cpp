#include "platform/core/Behaviour.h"

#include <cstddef>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/detail/RoutineRunner.h"
#include "platform/core/detail/Scheduler.h"

namespace platform {

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!awoken_ || IsDestroying()) return;  // not woken yet: the flag is read when it wakes
    auto& engine = Engine::Current();
    if (value) {
        if (gameObject().activeInHierarchy()) engine.Activate(*this);
    } else {
        engine.Deactivate(*this);
    }
}

namespace {

// Which function a virtual hook resolves to for one object, read from its virtual table (Itanium C++
// ABI: a pointer to a virtual member holds its slot's byte offset, plus one, or with the ARM variant the
// offset itself and a flag in the adjustment).
struct HookEntries {
    const void* entry[4] = {};
};

template <class Pmf>
const void* VirtualEntry(const Behaviour& b, Pmf pmf) {
    struct Rep {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } rep;
    static_assert(sizeof(Rep) == sizeof(Pmf));
    std::memcpy(&rep, &pmf, sizeof(rep));
#if defined(__arm__) || defined(__aarch64__)
    const std::uintptr_t offset = rep.ptr;
#else
    const std::uintptr_t offset = rep.ptr - 1;
#endif
    const char* vtable = *reinterpret_cast<const char* const*>(&b);
    const void* entry;
    std::memcpy(&entry, vtable + offset, sizeof(entry));
    return entry;
}

HookEntries ReadEntries(const Behaviour& b) {
    return {{VirtualEntry(b, &Behaviour::Update), VirtualEntry(b, &Behaviour::FixedUpdate),
             VirtualEntry(b, &Behaviour::LateUpdate), VirtualEntry(b, &Behaviour::OnAnimatorIK)}};
}

HookEntries baseEntries;
bool baseEntriesRead = false;

}  // namespace

Behaviour::Behaviour() {
    // While the Behaviour part is being built, the object's table is Behaviour's own: the base entries.
    if (!baseEntriesRead) {
        baseEntries = ReadEntries(*this);
        baseEntriesRead = true;
    }
}

std::uint8_t Behaviour::UnusedHooks() const {
    const HookEntries mine = ReadEntries(*this);
    const std::uint8_t bits[4] = {kUpdate, kFixedUpdate, kLateUpdate, kAnimatorIK};
    std::uint8_t unused = 0;
    for (int i = 0; i < 4; ++i)
        if (mine.entry[i] == baseEntries.entry[i]) unused |= bits[i];
    return unused;
}

void Behaviour::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
    if (IsDestroying()) return;
    Engine::Current().scheduler().Add(*this, name, Time::timeAsDouble() + delaySeconds, -1, std::move(call));
}

void Behaviour::InvokeRepeating(std::string_view name, float delaySeconds, float repeatRate,
                                std::function<void()> call) {
    if (IsDestroying()) return;
    Engine::Current().scheduler().Add(*this, name, Time::timeAsDouble() + delaySeconds,
                                      repeatRate > 0 ? repeatRate : -1, std::move(call));
}

void Behaviour::CancelInvoke() {
    Engine::Current().scheduler().CancelAll(*this);
}
void Behaviour::CancelInvoke(std::string_view name) {
    Engine::Current().scheduler().Cancel(*this, name);
}
bool Behaviour::IsInvoking() const {
    return invokeHead_ != 0xFFFFFFFFu;
}
bool Behaviour::IsInvoking(std::string_view name) const {
    return Engine::Current().scheduler().IsPending(*this, name);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // Like the engines game programmers know: no routine starts on an inactive object, and saying so.
    if (IsDestroying()) return {};
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name +
                        "' is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (routine) Engine::Current().routines().Stop(routine.id());
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().routines().StopAll(*this);
}

}  // namespace platform
