// A level scene builds only the level that is played: every level is a light, inactive entry until the
// level manager activates it, and the entry then wakes its content as a level built in advance would.
// The level's sounds are made once and shared by later loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scenes/Level/LevelOnDemand.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Collider2D.h"

using namespace platform;

namespace {

int Errors() {
    int n = 0;
    for (const auto& line : Debug::Captured()) n += line.level == LogLevel::Error;
    return n;
}

struct LevelSceneLoad : ::testing::Test {
    LevelSceneLoad() { Scenes::RegisterAll(); }
    TestWorld world;
};

TEST_F(LevelSceneLoad, OnlyTheChosenLevelHasContentTheOthersStayLightInactiveEntries) {
    // played is progress + 1, held at the number of levels: progress 3 plays level 4, progress 99
    // with ten levels plays the tenth, and the tutorial, which has a single level, plays that one
    // even with a soda progress of 7.
    struct Case {
        const char* scene;
        std::string_view key;
        int progress;
        int levels;
        int played;  // 1-based
    } cases[] = {
        {"SodaCollection", PrefKeys::Soda, 3, 10, 4}, {"Parkour", PrefKeys::Parkour, 0, 10, 1},
        {"Beach", PrefKeys::Beach, 4, 5, 5},          {"Valentine", PrefKeys::Valentine, 2, 5, 3},
        {"Tutorial", PrefKeys::Soda, 7, 1, 1},        {"SodaCollection", PrefKeys::Soda, 99, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.progress));
        // The progress has to be stored before the load, as the level to play is chosen from it
        // while the scene starts.
        PlayerPrefs::SetInt(c.key, c.progress);
        world.LoadScene(c.scene);
        world.Step(2);
        LevelManager* manager = LevelManager::instance.get();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(static_cast<int>(manager->levels.size()), c.levels);
        EXPECT_EQ(manager->currentLevel, c.played);
        for (int i = 0; i < c.levels; ++i) {
            GameObject* level = manager->levels[static_cast<std::size_t>(i)].get();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->name, "Level_" + std::to_string(i + 1));
            const bool played = i + 1 == c.played;
            EXPECT_EQ(level->activeSelf(), played) << level->name;
            EXPECT_EQ(level->GetComponent<LEvelInfo>() != nullptr, played) << level->name;
            EXPECT_EQ(level->transform().childCount() > 0, played) << level->name;
            ASSERT_NE(level->GetComponent<Scenes::LevelOnDemand>(), nullptr);
            EXPECT_EQ(level->GetComponent<Scenes::LevelOnDemand>()->built(), played) << level->name;
        }
        // Passing true takes in inactive objects too, so a count of one shows that no other entry
        // hides a built level.
        EXPECT_EQ(FindObjectsOfType<LEvelInfo>(true).size(), 1u);
        EXPECT_EQ(FindObjectsOfType<PickUpSpawner>(true).size(), 1u);
        EXPECT_EQ(manager->activeLevel(), manager->levels[static_cast<std::size_t>(c.played - 1)].get());
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LevelSceneLoad, EveryLoadSharesTheSoundsMadeOnce) {
    std::vector<AudioClipPtr> first;
    for (int load = 0; load < 2; ++load) {
        // Two different scenes are loaded, so the sounds have to be shared between scenes and not
        // just between two loads of one.
        world.LoadScene(load == 0 ? "SodaCollection" : "Beach");
        world.Step();
        AudioManager* audio = AudioManager::instance.get();
        ASSERT_NE(audio, nullptr);
        const std::vector<AudioClipPtr> clips = {
            audio->buttonClick,
            audio->panelOpen,
            audio->panelClose,
            audio->levelComplete,
            audio->BabyCry,
            audio->TimeUp,
            audio->putItem,
            audio->happy,
            audio->aiDead,
            audio->collectingSound,
            audio->powerUp,
            audio->babyLaugh,
            audio->rewardPointer,
            audio->GamePlay,
            GameObject::Find("BackgroundMusic")->GetComponent<AudioSource>()->clip};
        for (const AudioClipPtr& clip : clips) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->samples(), 0) << clip->name();
        }
        if (load == 0) {
            first = clips;
            continue;
        }
        // The addresses are compared: an equal clip made a second time would fail.
        for (std::size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(clips[i].get(), first[i].get()) << i;
    }
}

TEST_F(LevelSceneLoad, TheRewardBarTriggersCountOnlyWhileItsPanelShows) {
    world.LoadScene("SodaCollection");
    // The long run with the panel hidden gives the pointer time to touch a segment if the triggers
    // counted; the zero entries expected below mean something only after it.
    world.Step(30);
    View* panel = nullptr;
    for (View* view : FindObjectsOfType<View>(true))
        if (view->gameObject().name == "LevelCompletePanel") panel = view;
    ASSERT_NE(panel, nullptr);
    Transform* bar = panel->transform().Find("LevelCompletePanelFrame/LevelCompletePanelCard/RewardBar");
    ASSERT_NE(bar, nullptr);
    const auto triggers = bar->gameObject().GetComponentsInChildren<Collider2D>(true);
    ASSERT_EQ(triggers.size(), 6u) << "five segments and the pointer";
    auto live = [&] {
        int n = 0;
        for (Collider2D* t : triggers) n += t->enabled();
        return n;
    };
    // Counts from the start of the test, as the log is not cleared here; the zero expected before
    // Show therefore lets the later count stand for the shown panel alone.
    auto entered = [] {
        int n = 0;
        for (const auto& line : Debug::Captured()) n += line.text.starts_with("Multiplier ");
        return n;
    };
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(entered(), 0) << "no segment is entered under the hidden panel";

    // The swing starts at the bar's left end and crosses the middle (5x) about 0.6 s later.
    panel->Show(0);
    world.Step(2);
    EXPECT_EQ(live(), 6);
    // Two steps are enough for a first entry, since the pointer already lies on a segment where
    // its swing starts.
    EXPECT_GE(entered(), 1);
    world.Advance(0.5f);
    // Exactly one entry into the middle: the pointer has crossed it once and has not yet swung
    // back.
    EXPECT_EQ(world.CountLogged("Multiplier 5x"), 1);
    panel->Hide(0);
    world.Step();
    EXPECT_EQ(live(), 0);
}

// Records its object's name and hook into a shared log.
class WakeRecorder : public Behaviour {
  public:
    // Shared ownership matters at the end of a test: the fixture's log is destroyed before its
    // world, being declared after it, and a hook that runs while the world comes down still has a
    // list to write to.
    std::shared_ptr<std::vector<std::string>> log;
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }

  private:
    // A hook run before the builder set the log (woken half wired) goes unrecorded: the order shows it.
    void Record(const char* hook) {
        if (log) log->push_back(gameObject().name + " " + hook);
    }
};

struct Entry : ::testing::Test {
    TestWorld world;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    int builds = 0;
    GameObject* seenByChild = nullptr;

    // An inactive level entry whose content is a recorder on the level and one on a child, which
    // looks up the level's recorder in its Awake (as LEvelInfo's spawner hand-over does).
    GameObject& MakeEntry() {
        // The scope holds back waking until it ends, by which time the level is inactive, so
        // nothing on it wakes while the entry is being put together.
        BuildScope scope;
        GameObject& level = GameObject::Create("Level");
        level.SetActive(false);
        // The content is built by a callback that captures this fixture, so the entry may be
        // activated only while the fixture exists.
        level.AddComponent<Scenes::LevelOnDemand>().build = [this](GameObject& go) {
            ++builds;
            EXPECT_FALSE(go.activeSelf()) << "built switched off";
            go.AddComponent<WakeRecorder>().log = log;
            GameObject& child = GameObject::Create("Child", &go.transform());
            child.AddComponent<WakeRecorder>().log = log;
        };
        return level;
    }
};

TEST_F(Entry, BuildsOnFirstActivationAndWakesParentFirstEachHookOnce) {
    GameObject& level = MakeEntry();
    world.Step();
    EXPECT_EQ(builds, 0) << "nothing is built while the entry stays inactive";
    EXPECT_EQ(level.transform().childCount(), 0);

    level.SetActive(true);
    // The build runs inside SetActive itself; no step is needed.
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(level.activeSelf());
    // The level gets both its hooks before the child gets its first; it is not all Awakes followed
    // by all OnEnables.
    const std::vector<std::string> woke = {"Level Awake", "Level OnEnable", "Child Awake", "Child OnEnable"};
    EXPECT_EQ(*log, woke);

    // Off and on again: the content stays, nothing is built twice.
    log->clear();
    // The log was emptied first, so an Awake repeated on the second activation would show up in
    // the list compared below.
    level.SetActive(false);
    level.SetActive(true);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(level.transform().childCount(), 1);
    const std::vector<std::string> again = {"Level OnDisable", "Child OnDisable", "Level OnEnable",
                                            "Child OnEnable"};
    EXPECT_EQ(*log, again);
}

TEST_F(Entry, AnActivationInsideABuildWakesTheContentWhenTheBuildEnds) {
    GameObject& level = MakeEntry();
    {
        // This scope stands for a scene still being put together. The activation has to wait, and
        // the end of the block, with no step after it, runs the build and wakes the content in the
        // same order as an activation outside a build.
        BuildScope scope;
        level.SetActive(true);
        EXPECT_EQ(builds, 0) << "waits for the build to end, like any waking";
    }
    EXPECT_EQ(builds, 1);
    const std::vector<std::string> woke = {"Level Awake", "Level OnEnable", "Child Awake", "Child OnEnable"};
    EXPECT_EQ(*log, woke);
}

}  // namespace
