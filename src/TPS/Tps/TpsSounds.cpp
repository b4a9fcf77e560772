/*
 * Plays footsteps from the input strength that TpsMovement publishes. Update turns it into an
 * interval, runs a timer against it and hands over to PlayFootstep, which cycles through the
 * clips. Zero input freezes the timer without resetting it, so the next walk carries on from
 * there.
 */
#include "TPS/Tps/TpsSounds.h"

#include "TPS/Tps/TpsMovement.h"
#include "platform//core/Time.h"
#include "platform/core/GameObject.h"

using namespace platform;

void TpsSounds::Start() {
    source_ = GetComponent<AudioSource>();
    movement_ = GetComponent<TpsMovement>();
    initialised_ = true;
}

float TpsSounds::IntervalFor(float input) const {
    // More input means a shorter wait: with the defaults 0 gives 1.0 s, 0.5 gives 0.6 s and 1
    // gives 0.2 s.
    return maxInterval + Mathf::Clamp01(input) * (minInterval - maxInterval);
}

void TpsSounds::Update() {
    if (!initialised_ || !movement_) return;
    const float input = movement_->InputAmount();
    lastInput_ = input;
    currentInterval = IntervalFor(input);
    if (input == 0.0f) return;
    timer += Time::deltaTime();
    if (timer >= currentInterval) {
        PlayFootstep(input);
        timer = 0;
    }
}

void TpsSounds::PlayFootstep(float input) {
    if (footstepClips.empty()) return;
    // currentClip is public, so it is brought back into range before indexing.
    if (currentClip < 0 || currentClip >= static_cast<int>(footstepClips.size())) currentClip = 0;
    const AudioClipPtr& clip = footstepClips[static_cast<std::size_t>(currentClip)];
    if (clip && source_) {
        source_->SetPitch(Mathf::Lerp(minPitch, maxPitch, Mathf::Clamp01(input)));
        source_->SetVolume(Mathf::Lerp(minVolume, maxVolume, Mathf::Clamp01(input)));
        source_->clip = clip;
        source_->Play();
    }
    currentClip = (currentClip + 1) % static_cast<int>(footstepClips.size());
}
