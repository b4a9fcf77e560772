#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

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

// The base hooks mark themselves unused, so the engine stops calling them.
void Behaviour::Update() {
    unusedHooks_ |= kUpdate;
}
void Behaviour::FixedUpdate() {
    unusedHooks_ |= kFixedUpdate;
}
void Behaviour::LateUpdate() {
    unusedHooks_ |= kLateUpdate;
}
void Behaviour::OnAnimatorIK(int) {
    unusedHooks_ |= kAnimatorIK;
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
    // Like the engines game programmers know: no routine starts on an inactive object.
    if (IsDestroying() || !gameObject().activeInHierarchy()) return {};
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (routine) Engine::Current().routines().Stop(routine.id());
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().routines().StopAll(*this);
}

}  // namespace platform
