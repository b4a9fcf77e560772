/*
 * Keeps one set of synthesised clips behind a function-local static and hands out pointers to
 * them. Prepare, Assign and Music all go through Shared, so whichever is called first makes the
 * whole set and later calls reuse it. Calling Prepare early only chooses the moment when that work
 * is done.
 */
#include "Scenes/Level/LevelSounds.h"

#include "Scripts/AudioManager.h"

namespace Scenes {

namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::Waveform;

// Each clip is made by its member initialiser, so creating one Clips synthesises everything at
// once. A new cue needs a member here and a line in Assign.
struct Clips {
    AudioClipPtr buttonClick = AudioClip::Click("ButtonClick");
    AudioClipPtr panelOpen = AudioClip::Click("PanelOpen");
    AudioClipPtr panelClose = AudioClip::Click("PanelClose");
    AudioClipPtr levelComplete = AudioClip::Chime("LevelComplete", 660, 1.2f);
    AudioClipPtr babyCry = AudioClip::Sweep("BabyCry", 0.8f, 700, 350);
    AudioClipPtr timeUp = AudioClip::Sweep("TimeUp", 0.7f, 880, 220);
    AudioClipPtr putItem = AudioClip::Chime("PutItem", 990, 0.3f);
    AudioClipPtr happy = AudioClip::Chime("Happy", 1320, 0.5f);
    AudioClipPtr aiDead = AudioClip::Sweep("AiDead", 0.5f, 400, 150);
    AudioClipPtr collecting = AudioClip::Chime("Collect", 1100, 0.25f);
    AudioClipPtr powerUp = AudioClip::Sweep("PowerUp", 0.5f, 300, 1200);
    AudioClipPtr babyLaugh = AudioClip::Chime("BabyLaugh", 1500, 0.4f);
    AudioClipPtr rewardPointer = AudioClip::Click("RewardPointer");
    AudioClipPtr gamePlay = AudioClip::Tone("GamePlay", 1.0f, 220, 0.2f);
    AudioClipPtr music = AudioClip::Tone("Music", 4.0f, 196, 0.08f, Waveform::Triangle);
};

// Made on first use (thread-safe) and deliberately never destroyed: no exit-time teardown races the
// audio thread or another static's destructor.
const Clips& Shared() {
    static const Clips* clips = new Clips();
    return *clips;
}

}  // namespace

void LevelSounds::Prepare() {
    // The returned reference is dropped; the call matters only for creating the set.
    Shared();
}

void LevelSounds::Assign(AudioManager& audio) {
    const Clips& c = Shared();
    audio.buttonClick = c.buttonClick;
    audio.panelOpen = c.panelOpen;
    audio.panelClose = c.panelClose;
    audio.levelComplete = c.levelComplete;
    audio.BabyCry = c.babyCry;
    audio.TimeUp = c.timeUp;
    audio.putItem = c.putItem;
    audio.happy = c.happy;
    audio.aiDead = c.aiDead;
    audio.collectingSound = c.collecting;
    audio.powerUp = c.powerUp;
    audio.babyLaugh = c.babyLaugh;
    audio.rewardPointer = c.rewardPointer;
    audio.GamePlay = c.gamePlay;
}

// Music is not among the manager's cues because it plays on a looping source of its own.
AudioClipPtr LevelSounds::Music() {
    return Shared().music;
}

}  // namespace Scenes
