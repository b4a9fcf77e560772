/*
 * Plays the cues through one shared source, so the cue methods differ only in the clip they pass
 * and in whether they go through Restart, IfIdle or the one-shot call. Awake has to find the
 * source first; without one, a cue is silently skipped.
 */
#include "Scripts/AudioManager.h"

#include "platform/core/GameObject.h"

void AudioManager::Awake() {
    audio1 = GetComponent<platform::AudioSource>();
    if (audio1) audio1->SetVolume(1.0f);
    // Published even when no source was found: callers need to test only instance, because the
    // cues check audio1 themselves.
    instance = this;
}

void AudioManager::Restart(const platform::AudioClipPtr& clip) {
    if (!audio1) return;
    audio1->clip = clip;
    audio1->Play();
}

void AudioManager::IfIdle(const platform::AudioClipPtr& clip) {
    if (!audio1) return;
    audio1->clip = clip;
    if (!audio1->isPlaying()) audio1->Play();
}

void AudioManager::PlayClickSound() {
    // A missing clip is skipped here, whereas Restart and IfIdle check just the source and assign
    // whatever clip they are given.
    if (audio1 && buttonClick) audio1->PlayOneShot(buttonClick);
}

void AudioManager::PanelOpenSound() {
    Restart(panelOpen);
}
void AudioManager::PanelCloseSound() {
    Restart(panelClose);
}
void AudioManager::RewardPointerSound() {
    Restart(rewardPointer);
}
void AudioManager::AiDeadSound() {
    Restart(aiDead);
}
void AudioManager::BabyCrySound() {
    Restart(BabyCry);
}
void AudioManager::BabyLaughSound() {
    Restart(babyLaugh);
}
void AudioManager::PowerUpSound() {
    Restart(powerUp);
}
void AudioManager::PutItemSound() {
    IfIdle(putItem);
}
void AudioManager::HappySound() {
    IfIdle(happy);
}
void AudioManager::TimeUpSound() {
    IfIdle(TimeUp);
}
void AudioManager::CollectSoundAlert() {
    IfIdle(collectingSound);
}
void AudioManager::PlayLevelComplete() {
    IfIdle(levelComplete);
}
void AudioManager::GamePlaySound() {
    IfIdle(GamePlay);
}
