#pragma once
// One playing sound of an AudioSource, on the game side. Its play head is kept as "position at a
// moment of the audio clock", so reading it at any point of a frame needs no per-frame stepping.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform::detail {

struct AudioVoice {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0;  // seconds into the clip at audio time `since`
    double since = 0;
    float volumeScale = 1;
    std::uint32_t seek = 0;
    bool paused = false;
};

}  // namespace platform::detail
