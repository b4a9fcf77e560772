#pragma once
// Headless output: nothing is played. Timing is kept by the game side, so it is the same as with a
// device.
#include "platform/audio/detail/AudioBackend.h"

namespace platform::detail {

class SilentAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    bool wantsSnapshots() const override { return false; }
    void Submit(std::shared_ptr<const MixSnapshot>) override {}
};

}  // namespace platform::detail
