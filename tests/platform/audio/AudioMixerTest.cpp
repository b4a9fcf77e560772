// What reaches the speakers: the snapshot the mixer hands over each frame, rendered by the device-side
// mixer, and the SDL back end opening and closing on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/MixRenderer.h"
#include "platform/audio/detail/MixSnapshot.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

// A constant level makes the heard value equal the gain times level, wherever the cursor stands.
// The default rate matches the device, so one clip frame lasts one device frame.
AudioClipPtr Level(const char* name, int frames, float level, int rate = 1000) {
    return AudioClip::Create(name, std::vector<float>(std::size_t(frames), level), 1, rate);
}

// Sample i is i / frames, so a heard value tells the read position: 0.10 from a 100-frame ramp
// means frame 10.
AudioClipPtr Ramp(const char* name, int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[std::size_t(i)] = float(i) / float(frames);
    return AudioClip::Create(name, std::move(s), 1, 1000);
}

class AudioMixerTest : public ::testing::Test {
  protected:
    // Must stay the first member: members are initialised in order of declaration, and mixer is
    // taken from engine.
    Engine engine{EngineOptions{.echoLog = false}};
    AudioMixer& mixer = engine.Service<AudioMixer>();
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    detail::MixRenderer device{1000, 2};  // 1000 Hz keeps frame counts readable

    // The left channel of the next n device frames, from the mixer's current snapshot.
    std::vector<float> Hear(int frames) {
        // Each call takes a new snapshot but keeps the same device, so changes to the source are
        // picked up while the cursors run on from the last call. Game time stands still unless a
        // test ticks the engine.
        std::vector<float> out(std::size_t(frames) * 2);
        const auto snapshot = mixer.BuildSnapshot();
        device.Render(snapshot.get(), out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[std::size_t(i) * 2]);
        return left;
    }
    // Counts frames that aren't exactly zero, which gives a playing time only for clips without
    // zero samples, such as those from Level.
    static int Sounding(const std::vector<float>& s) {
        return int(std::count_if(s.begin(), s.end(), [](float v) { return v != 0; }));
    }
};

TEST_F(AudioMixerTest, OneShotIsHeardOnTopOfTheClip) {
    source.clip = Level("cue", 1000, 0.25f);
    source.Play();
    source.PlayOneShot(Level("click", 1000, 0.5f));
    // 0.25 from the clip plus 0.5 from the one-shot. The second one-shot below brings the sum to
    // 1.25, which is cut to 1.
    EXPECT_FLOAT_EQ(Hear(4)[3], 0.75f);
    source.PlayOneShot(Level("click", 1000, 0.5f));
    EXPECT_FLOAT_EQ(Hear(4)[3], 1.0f) << "the sum is clipped to full scale";
}

// The gain is the source's volume times the listener's, and zero when muted: 0.5 x 1 x 0.25 gives
// 0.125. One voice plays through all the cases, using 2 of its 1000 frames in each.
TEST_F(AudioMixerTest, GainFollowsVolumeScaleMuteAndListener) {
    source.clip = Level("cue", 1000, 0.5f);
    source.Play();
    struct Case {
        const char* what;
        float volume;
        bool mute;
        float listener;
        float heard;
    };
    for (const Case c :
         {Case{"full", 1, false, 1, 0.5f}, Case{"half volume", 0.5f, false, 1, 0.25f},
          Case{"muted", 1, true, 1, 0.0f}, Case{"listener at a quarter", 1, false, 0.25f, 0.125f}}) {
        SCOPED_TRACE(c.what);
        source.SetVolume(c.volume);
        source.mute = c.mute;
        AudioListener::SetVolume(c.listener);
        EXPECT_FLOAT_EQ(Hear(2)[1], c.heard);
    }
    // Back to full gain, so that only the one-shot's own scale counts below: 0.5 + 0.5 x 0.5 =
    // 0.75.
    source.SetVolume(1);
    source.mute = false;
    AudioListener::SetVolume(1);
    source.PlayOneShot(Level("soft", 1000, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Hear(2)[1], 0.75f);
}

TEST_F(AudioMixerTest, PitchAndSampleRateSetHowFastTheClipIsRead) {
    struct Case {
        int clipRate;
        float pitch;
        int heardFrames;  // device frames a 100-frame clip lasts
    };
    // Frames heard are 100 x 1000 / (clip rate x pitch): a 500 Hz clip at pitch 1 lasts 200, and a
    // 2000 Hz clip at pitch 0.5 lasts 100.
    for (const Case c : {Case{1000, 1, 100}, Case{1000, 2, 50}, Case{500, 1, 200}, Case{2000, 0.5f, 100}}) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz at pitch " << c.pitch);
        source.SetPitch(c.pitch);
        source.clip = Level("cue", 100, 0.5f, c.clipRate);
        source.Play();
        // 300 frames is more than the longest case needs, so each clip runs out within this one
        // buffer.
        EXPECT_EQ(Sounding(Hear(300)), c.heardFrames);
        EXPECT_EQ(Sounding(Hear(10)), 0) << "a finished voice stays silent";
    }
}

TEST_F(AudioMixerTest, DeviceCursorRunsOnAndRestartsWithPlay) {
    source.clip = Ramp("ramp", 100);
    source.Play();
    EXPECT_FLOAT_EQ(Hear(10)[0], 0.0f);
    EXPECT_FLOAT_EQ(Hear(10)[0], 0.10f) << "the second buffer continues where the first ended";
    source.Play();
    EXPECT_FLOAT_EQ(Hear(10)[0], 0.0f) << "a restart is a new voice, read from the top";
    // 0.05 s at 1000 Hz is frame 50 of the ramp, heard as 0.5.
    source.SetTime(0.05f);
    EXPECT_FLOAT_EQ(Hear(10)[0], 0.5f) << "a seek moves the device cursor too";
}

TEST_F(AudioMixerTest, PauseHoldsTheDeviceCursor) {
    source.clip = Ramp("ramp", 100);
    source.Play();
    Hear(20);
    source.Pause();
    EXPECT_EQ(Sounding(Hear(10)), 0);
    source.UnPause();
    // Frames 0 to 19 were heard before the pause, and the 10 silent frames used up none of the
    // clip. This call then reads 20 to 29, so the listener's pause must resume at 30.
    EXPECT_FLOAT_EQ(Hear(10)[0], 0.20f);
    AudioListener::SetPause(true);
    EXPECT_EQ(Sounding(Hear(10)), 0);
    AudioListener::SetPause(false);
    EXPECT_FLOAT_EQ(Hear(10)[0], 0.30f);
}

TEST_F(AudioMixerTest, StoppedAndDestroyedVoicesLeaveTheDevice) {
    source.clip = Level("cue", 1000, 0.5f);
    source.Play();
    source.PlayOneShot(Level("click", 1000, 0.5f));
    Hear(5);
    // One cursor for the clip and one for the one-shot. Stop ends both, and the device lets go of
    // them when it renders a snapshot without them.
    EXPECT_EQ(device.cursorCount(), 2u);
    source.Stop();
    EXPECT_EQ(Sounding(Hear(5)), 0);
    EXPECT_EQ(device.cursorCount(), 0u);
    source.Play();
    Destroy(&source.gameObject());
    // The object has to be gone after this tick. Only 0.01 s of a 1 s clip passes, so the silence
    // can't come from the clip running out.
    engine.Tick(0.01f);
    EXPECT_EQ(Sounding(Hear(5)), 0);
}

TEST_F(AudioMixerTest, FinishedVoicesAreDroppedAtTheEndOfTheFrame) {
    source.clip = Level("cue", 100, 0.5f);  // 0.1 s
    source.Play();
    // Nothing is rendered in this test, so the position, in seconds, moves by game time alone. The
    // second tick reaches 0.1 s, the clip's end, and the voice is dropped.
    engine.Tick(0.05f);
    EXPECT_EQ(mixer.BuildSnapshot()->voices.size(), 1u);
    EXPECT_NEAR(mixer.BuildSnapshot()->voices[0].position, 0.05, 1e-6);
    engine.Tick(0.05f);
    EXPECT_TRUE(mixer.BuildSnapshot()->voices.empty());
}

TEST(AudioMixerChannels, StereoClipsKeepTheirSidesAndFoldDownForMono) {
    Engine engine{EngineOptions{.echoLog = false}};
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    // Interleaved left and right, so four values are two frames.
    source.clip = AudioClip::Create("lr", {0.2f, 0.6f, 0.2f, 0.6f}, 2, 1000);
    source.Play();
    const auto snapshot = engine.Service<AudioMixer>().BuildSnapshot();
    float stereo[4];
    detail::MixRenderer(1000, 2).Render(snapshot.get(), stereo, 2);
    EXPECT_FLOAT_EQ(stereo[0], 0.2f);
    EXPECT_FLOAT_EQ(stereo[1], 0.6f);
    float mono[2];
    // Each renderer has its own cursors, so this one also starts at the top of the same snapshot.
    // Mono is the average of the sides: (0.2 + 0.6) / 2 = 0.4.
    detail::MixRenderer(1000, 1).Render(snapshot.get(), mono, 2);
    EXPECT_FLOAT_EQ(mono[0], 0.4f);
}

class AudioDeviceTest : public ::testing::Test {
  protected:
    // The driver must be chosen before a device is opened, so the fixture holds no engine and each
    // test makes its own. That engine is a local, gone before TearDown clears the variable.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioDeviceTest, DeviceRunsBesideTheGameAndClosesCleanly) {
    Engine engine{EngineOptions{.echoLog = false}};
    auto& mixer = engine.Service<AudioMixer>();
    if (!mixer.OpenDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    EXPECT_TRUE(mixer.deviceOpen());
    EXPECT_STREQ(mixer.backendName(), "sdl");
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = AudioClip::Tone("tone", 0.2f, 440.0f);
    // 30 ticks of 0.016 s are 0.48 s. Playing again every 7 ticks, about 0.11 s, restarts the 0.2
    // s tone before it ends, so voices are replaced and added while the device is open.
    for (int i = 0; i < 30; ++i) {
        if (i % 5 == 0) source.PlayOneShot(AudioClip::Click("click"));
        if (i % 7 == 0) source.Play();
        engine.Tick(0.016f);
    }
    mixer.UseSilent();
    EXPECT_FALSE(mixer.deviceOpen());
    EXPECT_TRUE(mixer.OpenDevice()) << "the device can be opened again";
    engine.Tick(0.016f);
    // The engine's teardown closes the device while sources are still playing.
}

TEST_F(AudioDeviceTest, MissingDeviceLeavesTheMixerSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine{EngineOptions{.echoLog = false}};
    auto& mixer = engine.Service<AudioMixer>();
    EXPECT_FALSE(mixer.OpenDevice());
    EXPECT_STREQ(mixer.backendName(), "silent");
    bool warned = false;
    for (const auto& line : Debug::Captured())
        warned |= line.level == LogLevel::Warning && line.text.starts_with("Audio device couldn't be opened");
    EXPECT_TRUE(warned);
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    // 100 frames at 1000 Hz last 0.1 s, so the clip is halfway after the first tick and over after
    // the second.
    source.clip = AudioClip::Create("cue", std::vector<float>(100, 0.1f), 1, 1000);
    source.Play();
    engine.Tick(0.05f);
    EXPECT_TRUE(source.isPlaying());
    engine.Tick(0.05f);
    EXPECT_FALSE(source.isPlaying()) << "timing is the same without a device";
}

}  // namespace
