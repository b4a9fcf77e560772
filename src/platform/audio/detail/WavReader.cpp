/*
 * Decodes a WAVE file held in memory into interleaved floats by walking its chunks in file order.
 * The format chunk is checked first and fills a Format, which then tells the data chunk's decoder
 * how wide each sample is and how to scale it. Decoding ends at the first data chunk, so anything
 * after that is not looked at. Other chunks are skipped by their size.
 */
#include "platform/audio/detail/WavReader.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace platform::detail {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxRate = 768000;

// Builds the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of p matters.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) {
    return std::uint64_t(U32(p)) | (std::uint64_t(U32(p + 4)) << 32);
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Fields are stored before they are checked, so f is usable only when this returns true.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "format chunk is too short";
        return false;
    }
    f.code = U16(body);
    f.channels = U16(body + 2);
    const std::uint32_t rate = U32(body + 4);
    f.blockAlign = U16(body + 12);
    f.bits = U16(body + 14);
    if (f.code == kFormatExtensible) {
        if (size < 40) {
            error = "extensible format chunk is too short";
            return false;
        }
        f.code = U16(body + 24);  // the sub-format GUID starts with the plain format code
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(f.code) + " (PCM or float only)";
        return false;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)";
        return false;
    }
    if (rate == 0 || rate > std::uint32_t(kMaxRate)) {
        error = "bad sample rate " + std::to_string(rate);
        return false;
    }
    f.frequency = static_cast<int>(rate);
    const bool bitsOk = f.code == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                             : (f.bits == 32 || f.bits == 64);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(f.bits) + " bits";
        return false;
    }
    // This also protects the decoder: with channels and bits already checked, blockAlign cannot be
    // zero when it divides the data size, and one frame is exactly channels samples wide. 24-bit
    // stereo needs 2 * 24 / 8 = 6.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block size " + std::to_string(f.blockAlign) + " does not match the sample format";
        return false;
    }
    return true;
}

// NaN and infinities become silence, so they cannot spread through later mixing sums.
float Finite(double v) {
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

float DecodeSample(const std::uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) return Finite(std::bit_cast<float>(U32(p)));
        return Finite(std::bit_cast<double>(U64(p)));
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (int(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = std::int32_t(p[0]) | (std::int32_t(p[1]) << 8) | (std::int32_t(p[2]) << 16);
            // Extends the sign of a 24-bit value: 0xFFFFFF becomes -1 and 0x800000 becomes
            // -8388608, which scales to -1.0.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v / 8388608.0);
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

std::optional<WavData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::size_t n = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    // A whole 8-byte header must fit before it is read. This also keeps the subtraction for
    // available from wrapping, even when a padding byte has moved at past the end.
    while (at + 8 <= n) {
        const std::uint8_t* header = b + at;
        const std::uint64_t size = U32(header + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = n - bodyAt;
        if (Tag(header, "fmt ")) {
            if (size > available) {
                error = "format chunk runs past the end of the file";
                return std::nullopt;
            }
            if (!ReadFormat(b + bodyAt, static_cast<std::uint32_t>(size), format, error)) return std::nullopt;
            haveFormat = true;
        } else if (Tag(header, "data")) {
            if (!haveFormat) {
                error = "data chunk comes before the format chunk";
                return std::nullopt;
            }
            WavData out;
            out.channels = format.channels;
            out.frequency = format.frequency;
            std::size_t dataBytes = static_cast<std::size_t>(size);
            // A data chunk cut short is still decoded as far as its bytes go, unlike a format
            // chunk, which fails.
            if (size > available) {
                out.truncated = true;
                dataBytes = available;
            }
            // Division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames and
            // leave 2 bytes unused. An empty data chunk succeeds with no samples.
            const std::size_t frames = dataBytes / static_cast<std::size_t>(format.blockAlign);
            const std::size_t count = frames * static_cast<std::size_t>(format.channels);
            const std::size_t step = static_cast<std::size_t>(format.bits / 8);
            out.samples.resize(count);
            const std::uint8_t* p = b + bodyAt;
            for (std::size_t i = 0; i < count; ++i, p += step) out.samples[i] = DecodeSample(p, format);
            return out;
        }
        if (size > available) break;  // a damaged trailing chunk; no data chunk follows it
        // Chunks are padded to an even length, and the size leaves the pad byte out: a size of 5
        // moves on by 8 + 5 + 1 = 14 bytes.
        at = bodyAt + static_cast<std::size_t>(size) + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace platform::detail
