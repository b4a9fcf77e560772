/*
 * Runs the clock of a particle burst, which Update advances and then wraps or stops at the
 * duration.
 */
#include "platform/ui/UIParticle.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UIParticle::OnEnable() {
    RectTransform::Of(gameObject());
    if (playOnEnable) Play();
}

void UIParticle::OnDisable() {
    Stop();
}

void UIParticle::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void UIParticle::Stop() {
    playing_ = false;
    time_ = 0;
}

void UIParticle::Update() {
    if (!playing_) return;
    time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (time_ < duration) return;
    // fmod keeps the overshoot: with duration 1, time 2.25 becomes 0.25. A zero duration would
    // give NaN, so even a looping burst stops.
    if (loop && duration > 0)
        time_ = std::fmod(time_, duration);
    else
        Stop();
}

}  // namespace platform
