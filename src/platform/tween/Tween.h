#pragma once
// Handle of a running tween. Settings chain (tween::DOMove(t, p, 1).SetEase(Ease::OutBack).SetDelay(2));
// every call on a handle whose tween has ended (completed and killed, killed, or its target destroyed)
// does nothing, so a handle kept in a field is always safe to use.
//
// Timing: a tween starts moving in the frame after the one it was made (or restarted) in, and runs on
// game time unless SetUpdate(true) puts it on the unscaled clock (it then runs while the game is
// paused). A zero-length tween writes its end value at once; its callbacks run on the next update.
// Callbacks, in a frame that ends the tween: OnUpdate, OnStepComplete, OnComplete, then OnKill. OnStart
// runs when the tween first moves after its delay, again after each Restart.
// A tween dies with its target: once the target (or a SetTarget / SetLink object) is destroyed the
// tween is dropped without any further call into it or its callbacks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Delegate.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Color.h"

namespace platform {

class Object;

class Tween {
  public:
    Tween() = default;
    // Made by the tween engine; game code gets handles from the tween:: functions.
    Tween(std::uint32_t epoch, std::uint32_t index, std::uint32_t generation)
        : epoch_(epoch), index_(index), generation_(generation) {}

    // ---- settings
    Tween& SetEase(Ease ease);
    // Back: overshoot; Elastic: amplitude and period; Flash family: the number of flashes.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // loops: 1 plays once, -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: the unscaled clock (runs while the time scale is 0).
    Tween& SetUpdate(bool independentOfTimeScale);
    // The end value is taken as an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // false: the tween stays (paused at its end) after completing, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Kill(target) finds the tween by this object too, and the tween dies with it.
    Tween& SetTarget(const Object* target);
    // The tween dies with this object (for getter/setter tweens that write into it).
    Tween& SetLink(const Object* owner);
    Tween& SetId(std::string id);
    // Play from the end value (or from `value`) to the current value; the start is written at once. A
    // single number on a vector tween is used on every axis.
    Tween& From();
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(const Vector3& value);
    Tween& From(const Color& value);

    // ---- callbacks (a lambda, or Action(this, &X::Handler) which is skipped once X is gone)
    Tween& OnStart(Action call);
    Tween& OnUpdate(Action call);
    Tween& OnStepComplete(Action call);
    Tween& OnComplete(Action call);
    Tween& OnKill(Action call);

    // ---- control
    // Ends the tween; with complete it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // From the start values again (the delay again unless includeDelay is false), playing.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();

    // ---- state
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    int CompletedLoops() const;
    // Seconds played: of the current loop, or of all loops so far.
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    Ease GetEase() const;

    // Generic tweens: a value of `owner` read through getter and written through setter; the tween dies
    // with the owner.
    static Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(const Object& owner, std::function<Vector3()> getter,
                    std::function<void(const Vector3&)> setter, const Vector3& endValue, float duration);

    friend bool operator==(const Tween& a, const Tween& b) = default;

  protected:
    friend class Sequence;
    std::uint32_t epoch_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
