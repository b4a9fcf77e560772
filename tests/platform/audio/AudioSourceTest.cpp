// AudioSource timing on the real engine loop: restart, one-shots, the end of a clip under pitch,
// pause, loop, disabling, and the audio clock's independence from the time scale.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/MixSnapshot.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// 1000 samples a second keeps clip lengths exact: 1000 samples are exactly one second.
AudioClipPtr Clip(const char* name, float seconds, float level = 0.25f) {
    // The cast drops any fraction, so lengths should be whole milliseconds: 0.5 s gives 500
    // samples.
    return AudioClip::Create(name, std::vector<float>(std::size_t(seconds * 1000), level), 1, 1000);
}

// Members are built in declaration order, so the engine exists before the speaker object is
// created and is destroyed after the clips. The object and source are plain references that the
// fixture does not own.
class AudioSourceTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
    GameObject& object = GameObject::Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioClipPtr cue = Clip("cue", 1.0f);
    AudioClipPtr click = Clip("click", 0.5f);

    // Taking 1e-4 off the limit keeps rounding in the running sum from adding a tick. With the
    // default step, 0.75 s gives three ticks, at t = 0, 0.25 and 0.5. A length that is not a
    // multiple of the step rounds up, so 0.3 s runs two ticks.
    void Advance(float seconds, float step = 0.25f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine.Tick(step);
    }
    // Keeps the order of soundingClips(), which the tests rely on: the main clip first, then the
    // one-shots.
    std::vector<std::string> Heard() const {
        std::vector<std::string> names;
        for (const auto& clip : source.soundingClips()) names.push_back(clip->name());
        return names;
    }
};

// One source runs through all the cases in turn, so each pass also shows that a finished clip
// rewinds to 0 and can be played again at another pitch.
TEST_F(AudioSourceTest, ClipEndsAfterLengthOverPitch) {
    struct Case {
        float pitch;
        int framesPlaying;  // 0.25 s frames until isPlaying turns false
    };
    // The 1 s cue at pitch 0.8 lasts 1 / 0.8 = 1.25 s, which is five 0.25 s frames; at 0.5 it
    // lasts 2 s, eight frames.
    for (const Case c : {Case{1.0f, 4}, Case{2.0f, 2}, Case{0.5f, 8}, Case{0.8f, 5}}) {
        SCOPED_TRACE(c.pitch);
        source.SetPitch(c.pitch);
        source.clip = cue;
        source.Play();
        int frames = 0;
        // The cap turns a clip that never ends into a failed count instead of a hung test.
        while (source.isPlaying() && frames < 100) {
            engine.Tick(0.25f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesPlaying);
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
        EXPECT_TRUE(Heard().empty());
    }
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source.clip = cue;
    source.Play();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // This is 1.25 s after the first Play, past the end that start would have had at 1 s, while
    // the restarted clip still has 0.25 s to go.
    Advance(0.75f);
    EXPECT_TRUE(source.isPlaying()) << "the first start's end must not stop the restarted clip";
    Advance(0.25f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Heard(), std::vector<std::string>{}) << "a restart replaces the sound, it does not add one";
}

TEST_F(AudioSourceTest, OneShotLayersWithoutTouchingClipOrIsPlaying) {
    source.clip = cue;
    source.PlayOneShot(click);
    EXPECT_FALSE(source.isPlaying()) << "isPlaying describes the main clip only";
    EXPECT_EQ(source.clip, cue);
    EXPECT_EQ(Heard(), std::vector<std::string>{"click"});

    source.Play();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"cue", "click"}));
    Advance(0.25f);
    // On a clock from the first Play, the first click ends at 0.5 s, this one at 0.75 s, and the
    // cue restarted on the next line at 1.25 s.
    source.PlayOneShot(click);
    source.Play();  // a restart keeps the one-shots going
    EXPECT_EQ(Heard(), (std::vector<std::string>{"cue", "click", "click"}));
    Advance(0.25f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"cue", "click"})) << "the first click is 0.5 s long";
    Advance(0.75f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSourceTest, NewClipWaitsForThePlayingOneToFinish) {
    // The "if idle" cue rule: set the clip, play only when nothing plays.
    auto ifIdle = [&](const AudioClipPtr& clip) {
        // Assigning clip only chooses what the next Play starts. The sound already running keeps
        // its own clip, which is why clip can be happy while cue is still heard.
        source.clip = clip;
        if (!source.isPlaying()) source.Play();
    };
    AudioClipPtr happy = Clip("happy", 0.5f);
    ifIdle(cue);
    Advance(0.5f);
    ifIdle(happy);
    EXPECT_EQ(source.clip, happy);
    EXPECT_EQ(Heard(), std::vector<std::string>{"cue"}) << "the running cue is neither cut nor joined";
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    Advance(0.5f);
    EXPECT_FALSE(source.isPlaying());
    // The earlier request was not queued: happy sounds only because it is asked for again once the
    // source is idle.
    ifIdle(happy);
    EXPECT_EQ(Heard(), std::vector<std::string>{"happy"});
}

TEST_F(AudioSourceTest, DisablingStopsEverything) {
    source.clip = cue;
    source.Play();
    source.PlayOneShot(click);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Heard().empty());

    // Emptying the capture first makes the count below cover just the two refused calls, one from
    // Play and one from PlayOneShot.
    Debug::ClearCaptured();
    source.Play();
    source.PlayOneShot(click);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Debug::CountLogged("Can not play a disabled audio source on 'Speaker'"), 2);

    source.SetEnabled(true);  // playOnAwake starts the clip again, from the top
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);

    // Deactivating the object stops the source just as disabling the component does. With
    // playOnAwake off, coming back must leave it silent.
    source.playOnAwake = false;
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AudioRunsOnTheUnscaledClock) {
    source.clip = cue;
    source.Play();
    // At scale 0 scaled time stands still, so the position can reach 0.75 s only if the source
    // follows unscaled time.
    Time::SetTimeScale(0);
    Advance(0.75f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    Advance(0.25f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndDelaysTheEnd) {
    source.clip = cue;
    source.Play();
    source.PlayOneShot(click);
    Advance(0.25f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Heard().empty());
    // The wait is longer than either sound had left, so a clock still running underneath would
    // have ended both.
    Advance(2.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // The click had played 0.25 s of its 0.5 s before the pause, so it ends here, while the cue
    // has 0.5 s left.
    Advance(0.25f);
    EXPECT_EQ(Heard(), std::vector<std::string>{"cue"});
    Advance(0.5f);
    EXPECT_FALSE(source.isPlaying());
}

// Unlike Pause on the source, a listener pause leaves isPlaying true and only freezes the
// position. The 3 s wait would otherwise outlast the 0.5 s that remain.
TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButKeepsThemPlaying) {
    source.clip = cue;
    source.Play();
    Advance(0.5f);
    AudioListener::SetPause(true);
    Advance(3.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    AudioListener::SetPause(false);
    Advance(0.25f);
    EXPECT_TRUE(source.isPlaying());
    Advance(0.25f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangeMidwayOnlyAffectsTheRest) {
    source.clip = cue;
    source.Play();
    Advance(0.5f);
    // time() counts seconds of clip, not of playback, so the new pitch must not rescale the 0.5 s
    // already played. From here a 0.125 s tick moves the position by 0.25 s, and the remaining
    // half takes two such ticks.
    source.SetPitch(2.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    engine.Tick(0.125f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    engine.Tick(0.125f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsUntilSwitchedOff) {
    source.clip = cue;
    source.SetLoop(true);
    source.Play();
    // Two full passes plus 0.5 s, so the position reads 0.5 and not 2.5. Half a pass is then left
    // to finish once looping is off.
    Advance(2.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.SetLoop(false);  // the current pass still finishes
    Advance(0.25f);
    EXPECT_TRUE(source.isPlaying());
    Advance(0.25f);
    EXPECT_FALSE(source.isPlaying());
}

// Runs a call from Update, where game code meets a clip that ended at the start of this frame.
class DuringUpdate : public Behaviour {
  public:
    std::function<void()> call;
    void Update() override {
        // The exchange empties call before running it, so it fires once, and a callback may set a
        // new call without having it wiped on return.
        if (call) std::exchange(call, nullptr)();
    }
};

TEST_F(AudioSourceTest, FinishedClipStaysFinishedWhenLoopIsSwitchedOnInItsLastFrame) {
    auto& hook = object.AddComponent<DuringUpdate>();
    source.clip = cue;
    source.Play();
    Advance(0.75f);
    // Starts as true so that the test fails if the hook never runs.
    bool playingInUpdate = true;
    hook.call = [&] {
        playingInUpdate = source.isPlaying();
        source.SetLoop(true);
    };
    // This tick brings the cue to exactly 1 s. The hook runs inside the same tick and must already
    // find the clip ended, so switching loop on cannot revive it.
    engine.Tick(0.25f);
    EXPECT_FALSE(playingInUpdate);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSourceTest, SetTimeMovesTheRunningPlayHead) {
    source.SetTime(0.5f);  // nothing running: ignored
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.clip = cue;
    source.Play();
    // Only 0.25 s of the cue is left after the jump, so the end must move with the position and a
    // single tick finishes it.
    source.SetTime(0.75f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    engine.Tick(0.25f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, NullAndEmptyClipsAreSafe) {
    source.Play();  // no clip
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(Debug::WasLogged("PlayOneShot was called with a null AudioClip on 'Speaker'"));
    // A clip with no samples must not count as playing even before the first tick, and the tick
    // below checks that nothing turns up later.
    source.clip = AudioClip::Create("empty", {}, 1, 1000);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    engine.Tick(0.25f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    auto& mixer = engine.Service<AudioMixer>();
    source.clip = cue;
    source.Play();
    EXPECT_EQ(mixer.sourceCount(), 1u);
    // The fixture's object and source references must not be used after this. The checks follow a
    // full frame and look at both the source count and the voices in a fresh snapshot.
    Destroy(&object);
    engine.Tick(0.25f);
    EXPECT_EQ(mixer.sourceCount(), 0u);
    EXPECT_TRUE(mixer.BuildSnapshot()->voices.empty());
}

TEST(AudioSourceBuild, PlayOnAwakeStartsWhenTheBuildCloses) {
    Engine engine{EngineOptions{.echoLog = false}};
    AudioSource* source = nullptr;
    {
        // While the scope is open the source holds its automatic start back, which leaves time to
        // assign the clip and loop after AddComponent. Playback begins at the closing brace.
        BuildScope scope;
        source = &GameObject::Create("Music").AddComponent<AudioSource>();
        source->clip = Clip("theme", 1.0f);
        source->SetLoop(true);
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(source->isPlaying());
    // Twelve ticks make 3 s, three passes of the 1 s theme, so it still plays only because the
    // loop setting was honoured.
    for (int i = 0; i < 12; ++i) engine.Tick(0.25f);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
