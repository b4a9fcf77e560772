#pragma once
// The game's short sound cues, all on the one audio source of the manager's object. Three playing rules:
//   restart  - the cue replaces whatever the source plays and starts from the beginning;
//   if idle  - the cue becomes the source's clip but only starts when the source is silent;
//   one-shot - the cue plays on top, the source's clip is unchanged.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

class AudioManager : public platform::Behaviour {
  public:
    // The audio manager of the running scene; the last one created wins.
    static inline platform::Ref<AudioManager> instance;

    platform::AudioSource* audio1 = nullptr;
    platform::AudioClipPtr buttonClick, GamePlay, levelComplete, BabyCry, TimeUp, putItem, happy, aiDead,
        collectingSound, powerUp, babyLaugh, rewardPointer, panelOpen, panelClose;

    void Awake() override;

    void PlayClickSound();
    void PanelOpenSound();
    void PanelCloseSound();
    void RewardPointerSound();
    void AiDeadSound();
    void BabyCrySound();
    void BabyLaughSound();
    void PowerUpSound();
    void PutItemSound();
    void HappySound();
    void TimeUpSound();
    void CollectSoundAlert();
    void PlayLevelComplete();
    void GamePlaySound();

  private:
    void Restart(const platform::AudioClipPtr& clip);
    void IfIdle(const platform::AudioClipPtr& clip);
};
