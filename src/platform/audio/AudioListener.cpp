/*
 * Forwards master volume and pause to the current engine's AudioMixer, which is looked up on each
 * call, so no state is kept here.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {
AudioMixer& mixer() {
    return Engine::Current().Service<AudioMixer>();
}
}  // namespace

float AudioListener::volume() {
    return mixer().masterVolume();
}
void AudioListener::SetVolume(float value) {
    mixer().SetMasterVolume(value);
}
bool AudioListener::pause() {
    return mixer().paused();
}
void AudioListener::SetPause(bool value) {
    mixer().SetPaused(value);
}

}  // namespace platform
