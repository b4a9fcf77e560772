#pragma once
// What the game side hands the audio device once a frame: every sounding voice with its play head,
// gain and pitch. The device thread reads only this; the clips it points at never change.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform::detail {

struct MixVoice {
    std::uint64_t id = 0;  // a new id is a new start of the sound
    AudioClipPtr clip;
    double position = 0;     // seconds into the clip when the snapshot was taken
    std::uint32_t seek = 0;  // changes when the game moved the play head of a running voice
    float gain = 1;          // source volume x one-shot scale; 0 while muted
    float pitch = 1;
    bool loop = false;
    bool paused = false;
};

struct MixSnapshot {
    std::vector<MixVoice> voices;
    float masterVolume = 1;
    bool masterPaused = false;
};

}  // namespace platform::detail
