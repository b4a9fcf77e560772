// The three cue rules on the manager's one source: restart, if idle, one-shot.
#include <gtest/gtest.h>

#include "Scripts/AudioManager.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

// Builds a single object with an AudioSource and an AudioManager, plays cues through the manager
// and compares the names of the clips then sounding. The engine and the manager pointer are
// initialised before the constructor body runs, although they are declared below it, so objects
// can be created there. Time moves only when a test calls Tick.
class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManagerTest() {
        BuildScope scope;
        auto& go = GameObject::Create("Audio");
        go.AddComponent<AudioSource>();
        auto& m = go.AddComponent<AudioManager>();
        // The 0.5 s length matters to the tests: a tick of 0.2 s leaves the tone sounding, one of
        // 0.6 s outlasts it.
        m.panelOpen = AudioClip::Tone("panelOpen", 0.5f, 440);
        m.happy = AudioClip::Tone("happy", 0.5f, 660);
        m.buttonClick = AudioClip::Tone("click", 0.1f, 880);
        m.aiDead = AudioClip::Tone("aiDead", 0.5f, 220);
        manager = &m;
    }
    // Comparing the whole list also proves that nothing else is sounding, and in which order the
    // clips are listed.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        for (auto& clip : manager->audio1->soundingClips()) names.push_back(clip->name());
        return names;
    }
    Engine engine{EngineOptions{.echoLog = false}};
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, TakesItsOwnSourceAtFullVolumeAndBecomesTheInstance) {
    ASSERT_NE(manager->audio1, nullptr);
    EXPECT_EQ(manager->audio1, manager->GetComponent<AudioSource>());
    EXPECT_FLOAT_EQ(manager->audio1->volume(), 1.0f);
    EXPECT_EQ(AudioManager::instance.get(), manager);
}

TEST_F(AudioManagerTest, RestartTwiceInARowIsHeardOnceFromTheBeginning) {
    manager->PanelOpenSound();
    // Moves 0.2 s into the tone, so a time near zero afterwards can only come from a restart.
    engine.Tick(0.2f);
    manager->PanelOpenSound();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"panelOpen"}));
    EXPECT_NEAR(manager->audio1->time(), 0.0f, 1e-4f);
}

TEST_F(AudioManagerTest, IfIdleCueIsNotHeardWhileAnotherPlaysButIsAfterwards) {
    manager->PanelOpenSound();
    manager->HappySound();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"panelOpen"}));
    engine.Tick(0.6f);
    EXPECT_FALSE(manager->audio1->isPlaying());
    manager->HappySound();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"happy"}));
}

TEST_F(AudioManagerTest, RestartCutsOffAndOneShotPlaysOnTop) {
    // Gives the next cue something to cut off.
    manager->HappySound();
    manager->AiDeadSound();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"aiDead"}));
    manager->PlayClickSound();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"aiDead", "click"}));
    EXPECT_EQ(manager->audio1->clip->name(), "aiDead") << "a one-shot leaves the source's clip alone";
}

TEST_F(AudioManagerTest, AMissingClipOrSourceIsQuiet) {
    manager->PanelCloseSound();  // no clip set in the scene
    EXPECT_TRUE(Sounding().empty());
    // This object has no AudioSource. The two calls pass if they simply return.
    auto& bare = GameObject::Create("bare").AddComponent<AudioManager>();
    EXPECT_EQ(bare.audio1, nullptr);
    bare.HappySound();
    bare.PlayClickSound();
}

}  // namespace
