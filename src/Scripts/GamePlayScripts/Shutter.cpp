/*
 * Raises the object to a fixed height over one second when the warm-up completes, starting its
 * sound with the movement. The subscription lasts only while the component is enabled.
 */
#include "Scripts/GamePlayScripts/Shutter.h"

#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void Shutter::OnEnable() {
    WarmUpTimer::onWarmUpTimerCompleted += Action(this, &Shutter::onWarmUpCompleted);
}

void Shutter::OnDisable() {
    WarmUpTimer::onWarmUpTimerCompleted -= Action(this, &Shutter::onWarmUpCompleted);
}

void Shutter::Start() {
    if (!_shutterSound) _shutterSound = GetComponent<AudioSource>();
}

void Shutter::onWarmUpCompleted() {
    // Looked up again because the event can arrive before Start has run.
    if (!_shutterSound) _shutterSound = GetComponent<AudioSource>();
    tween::DOMoveY(transform(), kOpenHeight, 1.0f)
        .OnStart(Action(
            [this] {
                if (_shutterSound) _shutterSound->Play();
            },
            this));
}
