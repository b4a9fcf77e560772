#pragma once
// Class-level controls of everything heard: the master volume and a pause that holds every source
// where it is (their isPlaying stays as it was). Both live in the engine's AudioMixer.
namespace platform {

class AudioListener {
  public:
    static float volume();
    static void SetVolume(float value);  // clamped to [0, 1]
    static bool pause();
    static void SetPause(bool value);
};

}  // namespace platform
