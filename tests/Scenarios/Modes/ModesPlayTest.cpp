// The water modes end to end on their real scenes: the child steps into the water, the catcher of that
// water takes it, and the revival answers as the mode wants (the beach puts the child back, the valentine
// scene is loaded again); and a speed booster touched in the soda scene with a video ready.
#include <gtest/gtest.h>

#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/GamePlaySpeedBooster.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/SpeedAbility.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/PrefKeys.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/RewardedVideoFixture.h"

using namespace platform;

namespace {

struct WaterModes : testsupport::RewardedVideoFixture {
    int caught = 0;
    Action countCatch{Unowned([this] { ++caught; })};
    WaterModes() {
        Scenes::RegisterAll();
        AligatorMovement::onTriggerPlayer += countCatch;
        ValentineCharacters::onTriggerPlayer += countCatch;
    }
    ~WaterModes() override {
        if (Engine::Exists()) {
            AligatorMovement::onTriggerPlayer -= countCatch;
            ValentineCharacters::onTriggerPlayer -= countCatch;
        }
    }
    Transform& Child() { return GameObject::FindWithTag("Player")->transform().root(); }
    void Load(const char* scene) {
        world.LoadScene(scene);
        world.Step();
        ASSERT_TRUE(world.AdvanceUntil([] { return LevelPlayState::IsPlaying(); }, 12));
    }
    // Stands the child in the middle of the level's first water.
    void IntoTheWater() {
        GameObject* water = GameObject::FindWithTag("Water");
        ASSERT_NE(water, nullptr);
        const Vector3 at = water->transform().position();
        Child().SetPosition(Vector3(at.x, 0.05f, at.z));
        world.Step();
    }
    YourSurvivalScript* Survival() { return FindObjectOfType<YourSurvivalScript>(); }
};

TEST_F(WaterModes, BeachAlligatorChasesTheChildInTheSeaCatchesAndTheRevivalPutsItBack) {
    ASSERT_TRUE(VideoReady());
    Load("Beach");
    const Vector3 spawn = Child().position();
    IntoTheWater();
    auto alligators = FindObjectsOfType<AligatorMovement>();
    ASSERT_FALSE(alligators.empty());
    EXPECT_TRUE(alligators.front()->isPlayerTriggerWithWater) << "the chase starts in the water";
    ASSERT_TRUE(world.AdvanceUntil([&] { return caught > 0; }, 20)) << "caught in the sea";
    EXPECT_EQ(caught, 1);
    world.Advance(3.3f);
    FinishVideo(false);  // the interstitial before the offer
    world.Advance(1.2f);
    ASSERT_NE(Survival(), nullptr);
    ASSERT_TRUE(Survival()->surviveButton);
    Survival()->surviveButton->Click();
    ASSERT_TRUE(FinishVideo(true));
    world.Step(3);
    EXPECT_TRUE(LevelPlayState::IsPlaying()) << "revived: play goes on";
    EXPECT_LT(Vec3::Distance(Child().position(), spawn), 1.0f) << "back on the spawn point";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beach");
}

TEST_F(WaterModes, ValentineCatchInTheWaterAndTheRevivalReloadsTheScene) {
    ASSERT_TRUE(VideoReady());
    Load("Valentine");
    LevelManager* before = LevelManager::instance.get();
    IntoTheWater();
    ASSERT_TRUE(world.AdvanceUntil([&] { return caught > 0; }, 20))
        << "a valentine character grabs the child";
    EXPECT_EQ(caught, 1);
    EXPECT_TRUE(world.Logged("Triggered With Player"));
    world.Advance(3.3f);
    FinishVideo(false);
    world.Advance(1.2f);
    ASSERT_NE(Survival(), nullptr);
    EXPECT_TRUE(Survival()->isValentine);
    Survival()->surviveButton->Click();
    ASSERT_TRUE(FinishVideo(true));
    world.Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Valentine");
    EXPECT_NE(LevelManager::instance.get(), before) << "the scene was loaded again";
    for (ValentineCharacters* v : FindObjectsOfType<ValentineCharacters>())
        EXPECT_FALSE(v->isPlayerTriggerWithWater) << "the chase starts over";
}

TEST_F(WaterModes, SodaSpeedBoosterTouchedWithAVideoBoostsAndTheButtonGoesTwoSecondsLater) {
    ASSERT_TRUE(VideoReady());
    PlayerPrefs::SetInt(PrefKeys::Soda, 0);
    Load("SodaCollection");
    GamePlaySpeedBooster* booster = FindObjectOfType<GamePlaySpeedBooster>();
    ASSERT_NE(booster, nullptr) << "present: a video was ready when the level started";
    Child().SetPosition(booster->transform().position() - Vector3(0, 0.6f, 0));
    world.Step(3);
    EXPECT_TRUE(world.Logged("Ad Show On Trigger"));
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_TRUE(FindObjectOfType<TpsMovement>()->isBoosted);
    EXPECT_FALSE(booster->gameObject().activeSelf());
    GameObject* button = GameObject::Find("SpeedButton");
    ASSERT_NE(button, nullptr);
    world.Advance(1.8f);
    EXPECT_TRUE(button->activeSelf());
    world.Advance(0.4f);
    EXPECT_FALSE(button->activeInHierarchy());
}

}  // namespace
