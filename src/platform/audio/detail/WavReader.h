#pragma once
// RIFF/WAVE decoding into float samples. Every size field is checked against the bytes actually
// there, so a damaged file gives an error reason, never a read past the end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::detail {

struct WavData {
    std::vector<float> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
    bool truncated = false;  // the data chunk claimed more bytes than the file holds
};

// On failure returns nothing and sets error to a short reason.
std::optional<WavData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace platform::detail
