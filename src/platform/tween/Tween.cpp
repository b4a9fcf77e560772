/*
 * Lets a small copyable handle steer a tween whose state lives in a slot of the tween service.
 * Calls look the slot up afresh from epoch, index and generation, then write simple settings
 * straight into it or pass the index on to the service. When the lookup fails, setters return the
 * handle so that a chain carries on, controls do nothing and queries return a fallback value.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/detail/TweenService.h"

namespace platform {

namespace {

// Raw pointers, meant for use within one call. The test looks at slot, since service is set even
// when the tween itself has ended.
struct Live {
    detail::TweenService* service = nullptr;
    detail::TweenSlot* slot = nullptr;
    explicit operator bool() const { return slot != nullptr; }
};

Live Resolve(std::uint32_t epoch, std::uint32_t index, std::uint32_t generation) {
    // A handle can outlive its engine, so the engine's existence is checked before it is asked for
    // the service; the epoch then rejects a handle from another service.
    if (epoch == 0 || !Engine::Exists()) return {};
    auto* service = Engine::Current().FindService<detail::TweenService>();
    if (!service || service->epoch() != epoch) return {};
    return {service, service->Find(index, generation)};
}

// How many components of a Vector4 the tween's kind uses. An unlisted kind counts as one number,
// so a new vector or colour kind must be added here, or From with its own type is refused.
int Dimensions(const detail::TweenSlot& s) {
    using detail::TweenKind;
    int expected = 1;
    switch (s.kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::Vector3Value:
            expected = 3;
            break;
        case TweenKind::AnchorPos:
        case TweenKind::SizeDelta:
        case TweenKind::Vector2Value:
            expected = 2;
            break;
        case TweenKind::ImageColor:
        case TweenKind::TextColor:
        case TweenKind::ColorValue:
            expected = 4;
            break;
        default:
            expected = 1;
    }
    return expected;
}

bool Fits(const detail::TweenSlot& s, int dims) {
    const int expected = Dimensions(s);
    if (expected == dims) return true;
    Debug::LogError("Tween: From value has " + std::to_string(dims) + " components, the tween's value has " +
                    std::to_string(expected) + "; ignored");
    return false;
}

}  // namespace

// Leaves the setter early on a dead handle, so it must come before the slot is touched and fits
// functions that return Tween&.
#define WC_TWEEN_LIVE(live)                           \
    Live live = Resolve(epoch_, index_, generation_); \
    if (!live) return *this

Tween& Tween::SetEase(Ease ease) {
    WC_TWEEN_LIVE(live);
    live.slot->ease = ease;
    // NaN makes Easing::Evaluate use the curve's defaults; without this reset, an overshoot from
    // an earlier SetEase would carry over.
    live.slot->easeParam1 = live.slot->easeParam2 = std::nanf("");
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    WC_TWEEN_LIVE(live);
    live.slot->ease = ease;
    live.slot->easeParam1 = overshootOrAmplitude;
    // A period of 0, the default argument, becomes NaN and so means the curve's own. The overshoot
    // is stored as given, and 0 is a real value: InBack is then plain t cubed.
    live.slot->easeParam2 = period > 0 ? period : std::nanf("");
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    WC_TWEEN_LIVE(live);
    live.service->SetLoops(index_, loops, type);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    WC_TWEEN_LIVE(live);
    live.service->SetDelay(index_, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    WC_TWEEN_LIVE(live);
    live.slot->unscaled = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    WC_TWEEN_LIVE(live);
    live.service->SetRelative(index_, relative);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    WC_TWEEN_LIVE(live);
    live.slot->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    WC_TWEEN_LIVE(live);
    // Null clears this field, but SetLink then returns early, so an earlier link stays in force.
    live.slot->filterTarget = target;
    return SetLink(target);
}

Tween& Tween::SetLink(const Object* owner) {
    WC_TWEEN_LIVE(live);
    if (!owner) return *this;
    // The slot holds one link, so a later SetLink or SetTarget replaces it. The token goes with
    // the pointer because a raw pointer cannot tell whether its object still exists.
    live.slot->linkObject = owner;
    live.slot->linkLife = owner->LifeToken();
    live.slot->hasLink = true;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    WC_TWEEN_LIVE(live);
    live.slot->id = std::move(id);
    return *this;
}

Tween& Tween::From() {
    WC_TWEEN_LIVE(live);
    live.service->From(index_, std::nullopt);
    return *this;
}

Tween& Tween::From(float value) {
    WC_TWEEN_LIVE(live);
    // A single number on a vector tween means the same value on every axis (a scale from 0).
    const int dims = Dimensions(*live.slot);
    // From(0.5f) on a Scale tween becomes (0.5, 0.5, 0.5, 0). A colour tween has 4 components and
    // goes on to Fits, which logs an error and leaves the tween as it was.
    if (dims == 2 || dims == 3)
        live.service->From(index_, Vector4{value, value, dims == 3 ? value : 0, 0});
    else if (Fits(*live.slot, 1))
        live.service->From(index_, Vector4{value, 0, 0, 0});
    return *this;
}

Tween& Tween::From(Vector2 value) {
    WC_TWEEN_LIVE(live);
    if (Fits(*live.slot, 2)) live.service->From(index_, Vector4{value.x, value.y, 0, 0});
    return *this;
}

Tween& Tween::From(const Vector3& value) {
    WC_TWEEN_LIVE(live);
    if (Fits(*live.slot, 3)) live.service->From(index_, Vector4{value.x, value.y, value.z, 0});
    return *this;
}

Tween& Tween::From(const Color& value) {
    WC_TWEEN_LIVE(live);
    if (Fits(*live.slot, 4)) live.service->From(index_, Vector4{value.r, value.g, value.b, value.a});
    return *this;
}

Tween& Tween::OnStart(Action call) {
    WC_TWEEN_LIVE(live);
    // One action per event: a second OnStart replaces the first, and so do the four setters below.
    // On a dead handle the action is dropped.
    live.slot->onStart = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(Action call) {
    WC_TWEEN_LIVE(live);
    live.slot->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::OnStepComplete(Action call) {
    WC_TWEEN_LIVE(live);
    live.slot->onStepComplete = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(Action call) {
    WC_TWEEN_LIVE(live);
    live.slot->onComplete = std::move(call);
    return *this;
}

Tween& Tween::OnKill(Action call) {
    WC_TWEEN_LIVE(live);
    live.slot->onKill = std::move(call);
    return *this;
}

#undef WC_TWEEN_LIVE

void Tween::Kill(bool complete) {
    if (Live live = Resolve(epoch_, index_, generation_)) live.service->Kill(index_, complete);
}

void Tween::Complete() {
    if (Live live = Resolve(epoch_, index_, generation_)) live.service->Complete(index_);
}

void Tween::Pause() {
    if (Live live = Resolve(epoch_, index_, generation_)) live.service->Pause(index_);
}

void Tween::Play() {
    if (Live live = Resolve(epoch_, index_, generation_)) live.service->Play(index_);
}

void Tween::TogglePause() {
    // A completed tween and a dead handle both count as not playing and take the Play branch; for
    // the dead one that does nothing.
    if (IsPlaying())
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay) {
    if (Live live = Resolve(epoch_, index_, generation_)) live.service->Restart(index_, includeDelay);
}

void Tween::Rewind() {
    if (Live live = Resolve(epoch_, index_, generation_)) live.service->Rewind(index_);
}

bool Tween::IsActive() const {
    return static_cast<bool>(Resolve(epoch_, index_, generation_));
}

bool Tween::IsPlaying() const {
    Live live = Resolve(epoch_, index_, generation_);
    return live && live.slot->playing && !live.slot->complete;
}

bool Tween::IsComplete() const {
    Live live = Resolve(epoch_, index_, generation_);
    return live && live.slot->complete;
}

int Tween::CompletedLoops() const {
    Live live = Resolve(epoch_, index_, generation_);
    return live ? live.slot->completedLoops : 0;
}

float Tween::Elapsed(bool includeLoops) const {
    Live live = Resolve(epoch_, index_, generation_);
    if (!live) return 0;
    const auto& s = *live.slot;
    const float loop = s.complete ? s.duration : s.loopElapsed;
    if (!includeLoops) return loop;
    // Loops finished before the one in loop. Three loops of 2 seconds give 2 * 2 + 2 = 6 once
    // complete, and 1 * 2 + 0.5 = 2.5 half a second into the second. A loop count of 0 or -1
    // counts as one when complete.
    const int done = s.complete ? std::max(s.loops, 1) - 1 : s.completedLoops;
    return static_cast<float>(done) * s.duration + loop;
}

float Tween::Duration(bool includeLoops) const {
    Live live = Resolve(epoch_, index_, generation_);
    if (!live) return 0;
    const auto& s = *live.slot;
    if (!includeLoops) return s.duration;
    // Endless tweens report infinity, so callers that add up lengths must expect it. The delay is
    // not part of the result.
    if (s.loops < 0) return std::numeric_limits<float>::infinity();
    return s.duration * static_cast<float>(std::max(s.loops, 1));
}

float Tween::Delay() const {
    Live live = Resolve(epoch_, index_, generation_);
    return live ? live.slot->delay : 0;
}

Ease Tween::GetEase() const {
    Live live = Resolve(epoch_, index_, generation_);
    // A dead handle reads like a live tween with the default ease; IsActive tells them apart.
    return live ? live.slot->ease : Easing::kDefault;
}

Tween Tween::To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
                float endValue, float duration) {
    return tween::To(owner, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(const Object& owner, std::function<Vector3()> getter,
                std::function<void(const Vector3&)> setter, const Vector3& endValue, float duration) {
    return tween::To(owner, std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace platform
