#pragma once
// The device side of the mixer: keeps a play cursor per voice and sums the voices of the latest
// snapshot into an interleaved float buffer, resampling each clip to the device rate by its pitch.
// A voice's cursor starts at the snapshot's position the first time its id shows up (or when its
// seek count changes) and then runs on the device's own clock; voices gone from the snapshot stop.
// Used from the device thread only; allocation-free once warmed up.
#include <cstdint>
#include <vector>

#include "platform/audio/detail/MixSnapshot.h"

namespace platform::detail {

class MixRenderer {
  public:
    MixRenderer(int rate, int channels);

    // Writes frames x channels samples; a null snapshot gives silence.
    void Render(const MixSnapshot* snapshot, float* out, int frames);

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    std::size_t cursorCount() const { return cursors_.size(); }

  private:
    struct Cursor {
        std::uint64_t id = 0;
        std::uint32_t seek = 0;
        double frame = 0;  // in clip sample frames
        bool done = false;
    };
    const Cursor* Find(std::uint64_t id) const;
    void MixVoiceInto(const MixVoice& voice, Cursor& cursor, float gain, float* out, int frames) const;

    int rate_;
    int channels_;
    std::vector<Cursor> cursors_;
    std::vector<Cursor> next_;
};

}  // namespace platform::detail
