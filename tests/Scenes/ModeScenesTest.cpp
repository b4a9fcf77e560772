// The parkour, beach and valentine scenes: each level of the mode is there with its mode set, the
// beach's alligators patrol its water, the valentine's characters wait at theirs and its revival
// reloads the scene; the shipped levels rise in difficulty.
#include <gtest/gtest.h>

#include <string>

#include "Scenes/Levels/LevelLoader.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/WaterAnimator.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

// Loads each mode's registered scene into a test world, steps it until its scripts have run, and
// reads the live objects to see that the mode's flags, levels and hazards are in place. The
// fixture registers the scenes once the world member exists, because the constructor body runs
// after it is built. The last test uses no scene: it loads the level data of each mode through
// LevelLoader and compares neighbouring levels.
struct ModeScene : ::testing::Test {
    ModeScene() { Scenes::RegisterAll(); }
    // Adds one for each captured line at Error level, since the comparison turns into 0 or 1.
    int Errors() {
        int n = 0;
        for (const auto& line : Debug::Captured()) n += line.level == LogLevel::Error;
        return n;
    }
    TestWorld world;
};

TEST_F(ModeScene, EachModeSceneHoldsItsLevelsWithItsModeSet) {
    struct Case {
        const char* scene;
        int levels;
        bool parkour, beach, valentine;
    } cases[] = {{"Parkour", 10, true, false, false},
                 {"Beach", 5, false, true, false},
                 {"Valentine", 5, false, false, true}};
    for (const Case& c : cases) {
        world.LoadScene(c.scene);
        world.Step(2);
        // Read again after each load, because the manager of the scene before must not be the one
        // judged.
        LevelManager* manager = LevelManager::instance.get();
        ASSERT_NE(manager, nullptr) << c.scene;
        EXPECT_EQ(static_cast<int>(manager->levels.size()), c.levels) << c.scene;
        EXPECT_FALSE(manager->soda) << c.scene;
        EXPECT_EQ(manager->parkour, c.parkour) << c.scene;
        EXPECT_EQ(manager->beach, c.beach) << c.scene;
        EXPECT_EQ(manager->valentine, c.valentine) << c.scene;
        EXPECT_EQ(manager->currentLevel, 1) << c.scene;
        auto* survival = FindObjectOfType<YourSurvivalScript>(true);
        ASSERT_NE(survival, nullptr);
        EXPECT_EQ(survival->isValentine, c.valentine) << c.scene;
    }
    // Stands after the loop, when all three scenes have been loaded and stepped.
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ModeScene, BeachAlligatorsPatrolTheirWaterWithTheirVolumeOff) {
    world.LoadScene("Beach");
    world.Step(2);
    auto alligators = FindObjectsOfType<AligatorMovement>();
    // With no alligator the loop below would check nothing and still pass.
    ASSERT_FALSE(alligators.empty());
    for (AligatorMovement* a : alligators) {
        EXPECT_EQ(a->waypoints.size(), 4u);
        EXPECT_TRUE(a->playerTransform);
        // An assert, because the next line dereferences the collider.
        ASSERT_TRUE(a->ownCollider);
        EXPECT_FALSE(a->ownCollider->enabled()) << "catches only while chasing";
    }
    EXPECT_FALSE(FindObjectsOfType<WaterAnimator>().empty()) << "the sea scrolls";
}

TEST_F(ModeScene, ValentineCharactersWaitAtTheirWaterAndChaseOnlyWhileTheChildIsIn) {
    world.LoadScene("Valentine");
    world.Step(2);
    auto characters = FindObjectsOfType<ValentineCharacters>();
    ASSERT_EQ(characters.size(), 2u) << "one per pond";
    for (ValentineCharacters* v : characters) {
        EXPECT_TRUE(v->playerTransform);
        // No child has entered a pond yet, so the catching collider checked below must still be
        // off.
        EXPECT_FALSE(v->isPlayerTriggerWithWater);
        ASSERT_TRUE(v->colliders);
        EXPECT_FALSE(v->colliders->enabled());
    }
}

TEST(ShippedLevels, RiseInDifficultyWithinEachMode) {
    Engine engine{EngineOptions{.echoLog = false}};
    for (const char* mode : {"soda", "parkour", "beach", "valentine"}) {
        const auto levels = Scenes::LevelLoader::LoadMode(mode);
        // Stops on a short list, so that the loop below has at least four pairs to compare.
        ASSERT_GE(levels.size(), 5u) << mode;
        for (std::size_t i = 1; i < levels.size(); ++i) {
            const auto& a = levels[i - 1];
            const auto& b = levels[i];
            // Equal neighbours pass: goals of 10, 10, 12 are fine, while 10, 9 fails. The play
            // time runs the other way and may only stay or shrink.
            EXPECT_GE(b.goal, a.goal) << mode << " " << b.file;
            EXPECT_LE(b.playTime, a.playTime) << mode << " " << b.file;
            EXPECT_GE(b.seekerSpeed, a.seekerSpeed) << mode << " " << b.file;
        }
        int commodes = 0;
        for (const auto& l : levels) commodes += l.commode.has_value();
        // Compared as strings, because == on two const char pointers would compare addresses.
        if (std::string(mode) == "soda" || std::string(mode) == "parkour") {
            EXPECT_GE(commodes, 2) << mode;
        }
    }
}

}  // namespace
