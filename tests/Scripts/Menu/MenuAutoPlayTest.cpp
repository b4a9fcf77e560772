// The menu's computer player: a visit ends in a level being started, and a seed replays the same visits.
#include "Scripts/Menu/MenuAutoPlay.h"

#include "Scripts/Menu/MenuSceneFixture.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneManager.h"

namespace {

// A level that is over at once: back to the menu a second later.
struct InstantLevel : platform::Behaviour {
    void Start() override { WC_INVOKE(Back, 1.0f); }
    void Back() { platform::SceneManager::LoadScene("MainMenu"); }
};

// The members are public because the seed test below calls Play on local objects from outside the
// class.
class MenuAutoPlayTest : public MenuSceneFixture {
  public:
    MenuAutoPlayTest() {
        // Every mode leads to the same short level, so whichever one the player picks brings it
        // back to the menu for the next visit.
        for (const char* scene : {"SodaCollection", "Parkour", "Beach", "Valentine"})
            platform::SceneManager::RegisterScene(
                scene, [] { platform::GameObject::Create("Level").AddComponent<InstantLevel>(); });
    }

    // Plays until the player started `levels` levels (a new calendar day before each visit).
    std::vector<std::string> Play(std::uint64_t seed, int levels) {
        BootAds();
        MenuAutoPlay player({.seed = seed});
        LoadMenu();
        int started = 0;
        bool wasStarted = false;
        // The limit is 36000 frames, ten minutes of game time at 60 frames a second, so a stuck
        // player fails the test instead of hanging it.
        for (int frame = 0; frame < 60 * 60 * 10 && started < levels; ++frame) {
            // The player acts first, then the frame runs, then the SDK callbacks arrive. Keeping
            // this order fixed is part of what lets a seed replay.
            player.BeforeFrame(1.0f / 60.0f);
            world.Step();
            world.DeliverSdk();
            // Only the change from false to true counts, because startedLevel can stay true over
            // several frames and would otherwise count one level many times.
            if (player.startedLevel() && !wasStarted) {
                ++started;
                platform::Calendar::MoveDays(1);
            }
            wasStarted = player.startedLevel();
        }
        EXPECT_EQ(started, levels) << "the player got stuck; last action: "
                                   << (player.actions().empty() ? "none" : player.actions().back());
        return player.actions();
    }

    static int Count(const std::vector<std::string>& actions, std::string_view prefix) {
        int n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        for (const auto& action : actions) n += action.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(MenuAutoPlayTest, FirstVisitAnswersTheProfileAndStartsALevel) {
    platform::PlayerPrefs::SetInt(PrefKeys::Profile, 0);
    const auto actions = Play(3, 1);
    EXPECT_EQ(Count(actions, "profile name given"), 1);
    EXPECT_EQ(Int(PrefKeys::Profile), 1);
    EXPECT_EQ(Count(actions, "started "), 1);
}

TEST_F(MenuAutoPlayTest, ManyVisitsUseTheWholeMenuAndTheSeedReplaysThem) {
    const auto actions = Play(11, 8);
    EXPECT_EQ(Count(actions, "started "), 8);
    // Lower bounds, since the exact choices depend on the seed; they only show that each part of
    // the menu gets used.
    EXPECT_GE(Count(actions, "daily reward day "), 3);
    EXPECT_GE(Count(actions, "free spin") + Count(actions, "spin for a video"), 1);
    EXPECT_GE(Count(actions, "wheel result "), 1);
    EXPECT_GE(Count(actions, "video towards mode "), 1);
    // The first menu already adds 1000 coins, so a greater balance needs rewards on top.
    EXPECT_GT(Int(PrefKeys::coin), 1000) << "the rewards were paid";
}

TEST(MenuAutoPlaySeed, SameSeedSameVisits) {
    std::vector<std::string> first, second;
    {
        // gtest leaves TestBody pure virtual, so a fixture created by hand needs an empty one.
        // Only its constructor and destructor run here, not SetUp or TearDown.
        struct Run : MenuAutoPlayTest {
            void TestBody() override {}
        } run;
        first = run.Play(5, 4);
    }
    {
        struct Run : MenuAutoPlayTest {
            void TestBody() override {}
        } run;
        second = run.Play(5, 4);
    }
    EXPECT_EQ(first, second);
}

}  // namespace
