// Clip loading from WAV (each sample format, damaged files) and the synthesised cue sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

// A WAV writer of its own, so the reader is checked against an independent encoding.
struct WavSpec {
    std::uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    // Written only when format is 0xFFFE, where it decides between PCM and float in place of
    // format.
    std::uint16_t subFormat = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    bool junkChunkFirst = false;  // an odd-sized chunk before fmt, to check padding
};

// Low byte first, as WAV stores its numbers. Only the low 16 bits of v are written, the rest is
// dropped.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// The low half goes first, so all four bytes come out little-endian: 8000 is 0x1F40 and is written
// as 40 1F 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a shorter tag needs its own padding, like
// the space in "fmt ".
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Encodes one sample the way the spec's format, sub-format and bit depth ask for. Nothing clamps
// v, so it must lie between -1 and 1.
void PutSample(std::vector<std::uint8_t>& b, const WavSpec& s, double v) {
    const bool isFloat = s.format == 3 || (s.format == 0xFFFE && s.subFormat == 3);
    if (isFloat && s.bits == 32) {
        float f = float(v);
        std::uint32_t u;
        // memcpy takes the bit pattern as it is; a cast would convert the number, and reading it
        // through an integer pointer would break the aliasing rules.
        std::memcpy(&u, &f, 4);
        Put32(b, u);
    } else if (isFloat) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        Put32(b, std::uint32_t(u));
        Put32(b, std::uint32_t(u >> 32));
    } else if (s.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, unlike the wider signed ones: -1
        // becomes 1, 0 becomes 128 and 1 becomes 255.
        b.push_back(std::uint8_t(std::lround(v * 127.0) + 128));
    } else {
        // The scale is the largest positive value, 32767 for 16 bits, so 1.0 still fits. 0.5 gives
        // 16383.5, which rounds to 16384 (0x4000) and is written as 00 40.
        const double scale = std::ldexp(1.0, s.bits - 1) - 1;
        const auto i = std::uint32_t(std::int32_t(std::lround(v * scale)));
        for (int byte = 0; byte < s.bits / 8; ++byte) b.push_back(std::uint8_t(i >> (8 * byte)));
    }
}

// Builds a whole file in memory from interleaved samples. With a default spec the RIFF header
// takes 12 bytes, the fmt chunk 24 and the data header 8, so samples start at 44.
// DamagedFilesGiveNullAndAnError patches and cuts by these offsets, so a change of layout here
// must be carried over there.
std::vector<std::uint8_t> Wav(const WavSpec& s, const std::vector<double>& samples) {
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    if (s.junkChunkFirst) {
        PutTag(b, "LIST");
        // The size leaves out the pad byte. A reader that skips only 3 bytes lands on the pad and
        // no longer finds "fmt " where it looks.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
    }
    PutTag(b, "fmt ");
    const bool extensible = s.format == 0xFFFE;
    // The extensible body is the 16 common bytes, a 2-byte extension size and the 22 bytes it
    // announces: 2 + 4 + 2 + 14.
    Put32(b, extensible ? 40 : 16);
    Put16(b, s.format);
    Put16(b, std::uint32_t(s.channels));
    Put32(b, std::uint32_t(s.rate));
    // Bytes per frame over all channels: stereo 16-bit gives 4. The byte rate and the block field
    // both follow from it.
    const int block = s.channels * s.bits / 8;
    Put32(b, std::uint32_t(s.rate * block));
    Put16(b, std::uint32_t(block));
    Put16(b, std::uint32_t(s.bits));
    if (extensible) {
        Put16(b, 22);
        Put16(b, std::uint32_t(s.bits));
        Put32(b, s.channels == 1 ? 4 : 3);
        Put16(b, s.subFormat);
        const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), guidTail, guidTail + 14);
    }
    PutTag(b, "data");
    // The channel count doesn't enter here because samples already holds every channel's values: 6
    // values at 16 bits are 12 bytes.
    Put32(b, std::uint32_t(samples.size() * std::size_t(s.bits / 8)));
    for (double v : samples) PutSample(b, s, v);
    // The RIFF size counts what follows the first 8 bytes, known only now. Six 16-bit samples make
    // a 56-byte file, so 48 goes into bytes 4 to 7.
    const auto riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = std::uint8_t(riff >> (8 * i));
    return b;
}

// Looks through all captured lines, so a test that checks several cases must clear the capture
// between them or an earlier error could match.
bool LoggedErrorContaining(const std::string& part) {
    for (const auto& line : Debug::Captured())
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

class AudioClipTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
    // The test's name is part of the path, so different tests running in parallel processes don't
    // remove each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("wc-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        auto path = dir / file;
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
};

// Six values split evenly into one or two channels, and both signs and negative full scale are
// covered. 0.9 has no exact binary form, so it shows rounding errors.
const std::vector<double> kValues = {0.0, 0.5, -0.5, 0.25, -1.0, 0.9};

TEST_F(AudioClipTest, LoadsEverySampleFormatFromAFile) {
    struct Case {
        const char* what;
        WavSpec spec;
        float tolerance;
    };
    // Each tolerance follows the step of its format: an 8-bit step is about 0.008, hence 0.01,
    // while a 16-bit step is about 0.00003.
    const Case cases[] = {
        {"pcm8", {.bits = 8}, 1.0f / 100},
        {"pcm16", {.bits = 16}, 1e-4f},
        {"pcm24", {.bits = 24}, 1e-6f},
        {"pcm32", {.bits = 32}, 1e-6f},
        {"float32", {.format = 3, .bits = 32}, 1e-7f},
        {"float64", {.format = 3, .bits = 64}, 1e-7f},
        {"extensible pcm16", {.format = 0xFFFE, .subFormat = 1, .bits = 16}, 1e-4f},
        {"extensible float", {.format = 0xFFFE, .subFormat = 3, .bits = 32}, 1e-7f},
        {"stereo pcm16 after an odd chunk", {.channels = 2, .bits = 16, .junkChunkFirst = true}, 1e-4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::LoadWav(Write("cue.wav", Wav(c.spec, kValues)));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "cue");
        EXPECT_EQ(clip->channels(), c.spec.channels);
        EXPECT_EQ(clip->frequency(), 8000);
        // samples() counts frames per channel while data() holds all values, so the stereo case
        // has 3 samples and 6 values.
        EXPECT_EQ(clip->samples(), int(kValues.size()) / c.spec.channels);
        EXPECT_FLOAT_EQ(clip->length(), float(kValues.size() / std::size_t(c.spec.channels)) / 8000.0f);
        ASSERT_EQ(clip->data().size(), kValues.size());
        for (std::size_t i = 0; i < kValues.size(); ++i)
            EXPECT_NEAR(clip->data()[i], kValues[i], c.tolerance) << i;
    }
}

TEST_F(AudioClipTest, DamagedFilesGiveNullAndAnError) {
    const auto good = Wav({}, kValues);
    // Overwrites bytes in a copy and keeps the length, so at plus the new bytes must stay within
    // the 56 bytes of good.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        auto b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    // fmt body starts at 20: format 20, channels 22, rate 24, block 32, bits 34.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each entry breaks one thing, so its reason names a single check. The cut at 30 leaves 10 of
    // the 16 fmt bytes, while the cut at 36 ends right after a complete fmt chunk.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF/WAVE file"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
        {"cut inside fmt", std::vector<std::uint8_t>(good.begin(), good.begin() + 30),
         "format chunk runs past the end of the file"},
        {"fmt too short", patched(16, {8, 0, 0, 0}), "format chunk is too short"},
        {"adpcm", patched(20, {2, 0}), "unsupported sample format 2"},
        {"six channels", patched(22, {6, 0}), "unsupported channel count 6"},
        {"rate 0", patched(24, {0, 0, 0, 0}), "bad sample rate 0"},
        {"12 bit", patched(34, {12, 0}), "unsupported sample size of 12 bits"},
        {"block size", patched(32, {7, 0}), "block size 7 does not match"},
        {"data first", patched(12, {'d', 'a', 't', 'a'}), "data chunk comes before the format chunk"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an error from the case before could satisfy the checks below.
        Debug::ClearCaptured();
        EXPECT_EQ(AudioClip::LoadWav(Write("bad.wav", c.bytes)), nullptr);
        EXPECT_TRUE(LoggedErrorContaining(c.reason)) << Debug::Captured().size();
        EXPECT_TRUE(LoggedErrorContaining("bad.wav"));
    }
}

// Tries each length from 0 to one byte short of the full file, through the in-memory overload.
// Either result is accepted; a clip just may not hold more values than were written.
TEST_F(AudioClipTest, EveryCutOfAGoodFileIsSafe) {
    const auto good = Wav({.channels = 2, .bits = 24, .junkChunkFirst = true}, kValues);
    for (std::size_t n = 0; n < good.size(); ++n) {
        auto clip = AudioClip::LoadWav("cut", std::span(good.data(), n));
        if (clip) {
            EXPECT_LE(clip->data().size(), kValues.size()) << n;
        }
    }
}

TEST_F(AudioClipTest, TruncatedDataPlaysWhatIsThere) {
    auto b = Wav({.bits = 16}, kValues);
    // 9 of the 12 data bytes remain, which is four whole 16-bit samples and one odd byte that must
    // be dropped.
    b.resize(b.size() - 3);  // the last sample and a half are gone
    auto clip = AudioClip::LoadWav("short", b);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), int(kValues.size()) - 2);
    EXPECT_TRUE(Debug::WasLogged("AudioClip: 'short' is cut short; playing what is there"));
}

TEST_F(AudioClipTest, MissingFileIsAnError) {
    EXPECT_EQ(AudioClip::LoadWav(dir / "nothing.wav"), nullptr);
    EXPECT_TRUE(LoggedErrorContaining("nothing.wav"));
}

// Counts sign changes, which for a tone is twice its frequency per second.
int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    // Zero counts as positive, so a tone that touches zero without going below adds nothing. The
    // pair across from isn't looked at, and to must not exceed the size.
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST_F(AudioClipTest, ToneHasItsLengthPitchAndLevel) {
    auto tone = AudioClip::Tone("a4", 0.5f, 440.0f, 0.4f);
    EXPECT_EQ(tone->samples(), 22050);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    // 440 Hz over 0.5 s is 220 cycles with two sign changes each. The margin of 2 allows for the
    // ends.
    EXPECT_NEAR(Crossings(tone->data(), 0, tone->data().size()), 440, 2);
    EXPECT_NEAR(tone->Peak(), 0.4f, 1e-3f);
    EXPECT_EQ(tone->data().front(), 0.0f) << "starts from silence, no pop";
    EXPECT_NEAR(tone->data().back(), 0.0f, 1e-3f);

    auto square = AudioClip::Tone("sq", 0.1f, 100.0f, 0.3f, Waveform::Square);
    // Measured in the middle, away from the quiet ends, and by magnitude because the sample may
    // fall in either half of the wave.
    EXPECT_NEAR(std::abs(square->data()[square->data().size() / 2]), 0.3f, 1e-6f);
}

TEST_F(AudioClipTest, CueSoundsAreShortAndInRange) {
    auto sweep = AudioClip::Sweep("rise", 1.0f, 200.0f, 2000.0f);
    const std::size_t tenth = sweep->data().size() / 10;
    // The pitch rises tenfold over the clip, so a factor of three between the first and last tenth
    // holds without depending on the exact curve.
    EXPECT_LT(Crossings(sweep->data(), 0, tenth) * 3, Crossings(sweep->data(), 9 * tenth, 10 * tenth))
        << "a rising sweep ends higher than it starts";
    for (const auto& clip :
         {AudioClip::Click("click"), AudioClip::Chime("chime"), sweep, AudioClip::NoiseBurst("hit", 0.3f)}) {
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->samples(), 0);
        EXPECT_LE(clip->length(), 1.0f);
        EXPECT_GT(clip->Peak(), 0.1f);
        EXPECT_LE(clip->Peak(), 1.0f);
    }
}

// The names differ on purpose: only the seed may decide the samples.
TEST_F(AudioClipTest, NoiseIsFixedBySeed) {
    EXPECT_EQ(AudioClip::NoiseBurst("a", 0.1f, 7)->data(), AudioClip::NoiseBurst("b", 0.1f, 7)->data());
    EXPECT_NE(AudioClip::NoiseBurst("a", 0.1f, 7)->data(), AudioClip::NoiseBurst("b", 0.1f, 8)->data());
}

// A bad length gives an empty clip and a log line, not null, so the result can still be used as a
// clip.
TEST_F(AudioClipTest, BadSynthesisValuesGiveAnEmptyClip) {
    for (float seconds : {-1.0f, NAN, INFINITY}) {
        Debug::ClearCaptured();
        auto clip = AudioClip::Tone("broken", seconds, 440.0f);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), 0);
        EXPECT_TRUE(Debug::WasLogged("AudioClip 'broken': bad length, made an empty clip"));
    }
    // Here the length is fine. The rate of 12 is replaced by the default, and a pitch that isn't a
    // number gives silence.
    auto odd = AudioClip::Tone("odd", 0.1f, NAN, 0.5f, Waveform::Sine, 12);
    EXPECT_EQ(odd->frequency(), AudioClip::kDefaultRate);
    EXPECT_EQ(odd->Peak(), 0.0f);
}

}  // namespace
