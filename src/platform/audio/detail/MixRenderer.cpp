/*
 * Mixes the voices of a snapshot into one interleaved float buffer. Each Render call clears the
 * output, matches every voice to its cursor from the previous call by id and seek count, adds its
 * resampled samples, then clamps the sum. Cursors carry over through two vectors that swap roles:
 * one is read while the other is filled, so a voice missing from the snapshot drops out.
 */
#include "platform/audio/detail/MixRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

MixRenderer::MixRenderer(int rate, int channels)
    : rate_(rate > 0 ? rate : 48000), channels_(channels > 0 ? channels : 2) {
    cursors_.reserve(128);
    next_.reserve(128);
}

const MixRenderer::Cursor* MixRenderer::Find(std::uint64_t id) const {
    for (const auto& c : cursors_)
        if (c.id == id) return &c;
    return nullptr;
}

void MixRenderer::Render(const MixSnapshot* snapshot, float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + std::size_t(frames) * std::size_t(channels_), 0.0f);
    if (!snapshot) return;
    next_.clear();
    for (const auto& voice : snapshot->voices) {
        if (!voice.clip) continue;
        Cursor cursor;
        const Cursor* known = Find(voice.id);
        if (known && known->seek == voice.seek) {
            cursor = *known;
        } else {
            cursor.id = voice.id;
            cursor.seek = voice.seek;
            // A new or moved voice starts here: 0.5 s into a 44100 Hz clip is frame 22050, and a
            // negative position starts at 0.
            cursor.frame = std::max(0.0, voice.position) * voice.clip->frequency();
        }
        if (!voice.paused && !snapshot->masterPaused && !cursor.done)
            MixVoiceInto(voice, cursor, voice.gain * snapshot->masterVolume, out, frames);
        // Paused and finished voices keep their cursors too; without its done flag, a finished
        // voice still in the snapshot would start again on the next call.
        next_.push_back(cursor);
    }
    std::swap(cursors_, next_);
    for (std::size_t i = 0, n = std::size_t(frames) * std::size_t(channels_); i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void MixRenderer::MixVoiceInto(const MixVoice& voice, Cursor& cursor, float gain, float* out,
                               int frames) const {
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.samples();
    if (length <= 0) {
        cursor.done = true;
        return;
    }
    // Clip frames per output frame: 44100 Hz at pitch 1 on a 48000 Hz device gives 0.91875.
    const double step = double(voice.pitch) * clip.frequency() / rate_;
    if (step <= 0) return;  // pitch 0 holds the sound silent where it is
    const float* data = clip.data().data();
    const int clipChannels = clip.channels();
    for (int i = 0; i < frames; ++i) {
        if (cursor.frame >= double(length)) {
            if (!voice.loop) {
                cursor.done = true;
                return;
            }
            // Keeps the overshoot so the loop stays in time: frame 100.4 of a 100-frame clip
            // becomes about 0.4.
            cursor.frame = std::fmod(cursor.frame, double(length));
        }
        const auto i0 = static_cast<std::int64_t>(cursor.frame);
        const float frac = static_cast<float>(cursor.frame - double(i0));
        std::int64_t i1 = i0 + 1;
        // The last frame blends into the first when looping, otherwise into itself.
        if (i1 >= length) i1 = voice.loop ? 0 : length - 1;
        auto at = [&](std::int64_t frame, int channel) { return data[frame * clipChannels + channel]; };
        auto sample = [&](int channel) {
            return at(i0, channel) + (at(i1, channel) - at(i0, channel)) * frac;
        };
        float* frameOut = out + std::size_t(i) * std::size_t(channels_);
        if (clipChannels == 1) {
            const float v = gain * sample(0);
            for (int c = 0; c < channels_; ++c) frameOut[c] += v;
        } else if (channels_ == 1) {
            frameOut[0] += gain * 0.5f * (sample(0) + sample(1));
        } else {
            frameOut[0] += gain * sample(0);
            frameOut[1] += gain * sample(1);
        }
        cursor.frame += step;
    }
}

}  // namespace platform::detail
