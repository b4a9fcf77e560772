#pragma once
// Where the mixer's output goes. The mixer calls Submit on the main thread at the end of each frame.
#include <memory>

#include "platform/audio/detail/MixSnapshot.h"

namespace platform::detail {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // False for a back end that plays nothing, so the mixer skips building snapshots for it.
    virtual bool wantsSnapshots() const = 0;
    virtual void Submit(std::shared_ptr<const MixSnapshot> snapshot) = 0;
};

}  // namespace platform::detail
