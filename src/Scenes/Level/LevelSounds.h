#pragma once
// The level scenes' sound cues and music, synthesised once per process (by the splash, or else by the
// first level load) and shared by every level load after it. A clip never changes once made, so one copy
// serves every scene's sources; the set is never freed, so a clip still held by the audio device thread at
// exit stays valid.
#include "platform/audio/AudioClip.h"

class AudioManager;

namespace Scenes {

class LevelSounds {
  public:
    // Makes the sounds now if they are not made yet.
    static void Prepare();
    // Gives the manager the level's cues.
    static void Assign(AudioManager& audio);
    static platform::AudioClipPtr Music();
};

}  // namespace Scenes
