#pragma once
// The game's sounds, synthesised once at start: the audio manager's cues (click, panel open and close,
// coin, cry, laugh, happy jingle, footstep, put item, time up, level complete, power-up, bot caught,
// reward pointer tick) and the game music loop. A scene's audio manager gets every cue it was not
// given.
#include <string_view>

#include "platform/audio/AudioClip.h"

class AudioManager;

class SoundBank {
  public:
    // The clip of a cue name ("click", "panelOpen", "panelClose", "coin", "cry", "laugh", "happy",
    // "footstep", "putItem", "timeUp", "levelComplete", "powerUp", "aiDead", "rewardPointer", "music");
    // null for other names. Made on first use and kept.
    static platform::AudioClipPtr Clip(std::string_view name);
    // Fills the manager's empty clip slots; returns how many it filled.
    static int Fill(AudioManager& manager);
    static constexpr const char* kCues[] = {
        "click",   "panelOpen", "panelClose",    "coin",    "cry",    "laugh",         "happy", "footstep",
        "putItem", "timeUp",    "levelComplete", "powerUp", "aiDead", "rewardPointer", "music"};
    static constexpr float kMusicBpm = 112;
    static constexpr int kMusicBars = 4;
};
