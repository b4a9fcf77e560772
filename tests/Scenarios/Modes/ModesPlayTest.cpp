// The modes end to end on their real scenes: the child steps into the water, the catcher of that water
// takes it, and the revival answers as the mode wants (the beach puts the child back, the valentine scene
// is loaded again); a speed booster touched in the soda scene with a video ready; the tutorial won and
// left for the menu; a parkour level won over its hurdles; the complete panel's pointer claimed on 5x.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/CashRewardPointer.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GamePlaySpeedBooster.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/SpeedAbility.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/PrefKeys.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/LevelTestHelpers.h"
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
    testsupport::ChildDriver driver{world};
    Transform& Child() { return driver.Child(); }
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

// The levels played to their win, and what the win leads to.
struct PlayedModes : WaterModes {
    int wins = 0;
    Action countWin{Unowned([this] { ++wins; })};
    PlayedModes() { LEvelInfo::onLevelCompleted += countWin; }
    ~PlayedModes() override {
        if (Engine::Exists()) LEvelInfo::onLevelCompleted -= countWin;
    }
    LEvelInfo* Info() { return LevelManager::instance->activeLevel()->GetComponent<LEvelInfo>(); }
    void SeekersLookAway() {
        for (FieldOfView* seeker : FindObjectsOfType<FieldOfView>()) seeker->ColliderDisable();
    }
    // Every delivery the goal asks, as the submit point announces them.
    void DeliverTheGoal() {
        const int goal = Info()->itemsToCollected;
        for (int i = 0; i < goal; ++i) PickUpCollector::onCollectedCans.Raise();
    }
    void Steer(const Vector3& target) { driver.Steer(target); }
    int Carried() { return driver.Carried(); }
    // The hurdles jumped on the way, the lane |x| the pickups are taken from, and what the run saw.
    std::vector<Transform*> hurdles;
    float lane = 1e9f;
    float highest = 0;
    bool offLane = false;
    // Straight at target through the stick, a tap on Space when a hurdle's face is just ahead.
    template <class Done>
    bool RunTo(const Vector3& target, Done done, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            if (done()) break;
            const Vector3 at = Child().position();
            bool jump = false;
            for (Transform* h : hurdles) {
                const float ahead = (h->position().z - 0.3f) - at.z;
                if (target.z > h->position().z && ahead > 0.3f && ahead < 1.1f && at.y < 0.05f) jump = true;
            }
            Input::SetVirtualKey(KeyCode::Space, jump);
            Steer(target);
            highest = std::max(highest, Child().position().y);
            offLane = offLane || std::abs(Child().position().x) > lane;
        }
        Input::SetVirtualKey(KeyCode::Space, false);
        return done();
    }
    // Picks up the nearest free pickups in the lane until it carries what the goal still asks, takes
    // them to the submit point, and again until the level is won.
    void PlayToTheWin() {
        const Vector3 submit = FindObjectOfType<PickUpCollector>()->transform().position();
        for (int round = 0; round < 8 && wins == 0; ++round) {
            PickUp* target = driver.NearestFree(lane);
            ASSERT_NE(target, nullptr) << "round " << round;
            Ref<PickUp> ref(target);
            const int before = Carried();
            RunTo(
                target->transform().position(), [&] { return Carried() > before || !ref || !ref->IsFree(); },
                20);
            if (Carried() < Info()->itemsToCollected - Info()->collectedItems && round < 6) continue;
            const int delivered = Info()->collectedItems;
            ASSERT_TRUE(RunTo(
                submit, [&] { return Info()->collectedItems > delivered; }, 25))
                << "round " << round;
        }
        Input::ClearVirtualAxes();
    }
};

TEST_F(PlayedModes, TutorialWonMarksTheTutorialDoneAndLeavesForTheMenu) {
    PlayerPrefs::SetInt(PrefKeys::isTutorialCompleted, 0);
    PlayerPrefs::SetInt(PrefKeys::Soda, 0);
    Load("Tutorial");
    ASSERT_TRUE(LevelManager::instance->isTutorial);
    SeekersLookAway();
    PlayToTheWin();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::isTutorialCompleted, 0), 1) << "saved at the win";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Soda, 0), 0) << "the tutorial is no soda level";
    world.Advance(6.5f);  // the complete panel, then its no-thanks
    ASSERT_TRUE(world.Click("CompleteNoThanks"));
    ASSERT_TRUE(world.AdvanceUntil([] { return SceneManager::GetActiveScene().name() == "MainMenu"; }, 6))
        << "the menu is asked for";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::isTutorialCompleted, 0), 1);
}

TEST_F(PlayedModes, ParkourLevelWonByJumpingItsHurdlesDownTheMiddle) {
    PlayerPrefs::SetInt(PrefKeys::Parkour, 0);
    Load("Parkour");
    ASSERT_TRUE(LevelManager::instance->parkour);
    SeekersLookAway();
    for (int k = 1; GameObject* h = GameObject::Find("Hurdle" + std::to_string(k)); ++k)
        hurdles.push_back(&h->transform());
    ASSERT_GE(hurdles.size(), 2u) << "level01: two hurdle rows across the middle";
    // Well inside the hurdles' span: the side corridors begin past their ends.
    lane = 0.5f * hurdles.front()->GetComponent<BoxCollider>()->size().x - 1.0f;
    PlayToTheWin();
    EXPECT_EQ(wins, 1);
    EXPECT_GT(highest, 0.6f) << "over the hurdles, not around them";
    EXPECT_FALSE(offLane) << "the side corridors were never used";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Parkour, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::lvl3win, 0), 1);
}

TEST_F(PlayedModes, PointerClaimedOnTheFiveSegmentPays500CoinsAndAGemThenTheMenuIn4s) {
    ASSERT_TRUE(VideoReady());
    PlayerPrefs::SetInt(PrefKeys::Soda, 0);
    PlayerPrefs::SetInt(PrefKeys::coin, 40);
    PlayerPrefs::SetInt(PrefKeys::gems, 2);
    Load("SodaCollection");
    SeekersLookAway();
    DeliverTheGoal();
    ASSERT_EQ(wins, 1);
    CashRewardPointer* pointer = FindObjectOfType<CashRewardPointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->pointerImg);
    world.Advance(4.1f);  // the complete panel shows and the pointer swings
    ASSERT_TRUE(VideoReady());
    // Near the middle of the 5x segment, with room for the frames the video takes to answer.
    float last = pointer->pointerImg->anchoredPosition.x;
    bool moved = false;
    ASSERT_TRUE(world.AdvanceUntil(
        [&] {
            const float x = pointer->pointerImg->anchoredPosition.x;
            moved = moved || x != last;
            last = x;
            return moved && std::abs(x) < 40;
        },
        10))
        << "the pointer swings over the bar";
    ASSERT_TRUE(world.Click("ClaimButton"));
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_TRUE(pointer->claimed());
    EXPECT_TRUE(world.Logged("5x"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 540);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::gems, 0), 3);
    const float stopped = pointer->pointerImg->anchoredPosition.x;
    world.Advance(3.7f);
    EXPECT_EQ(pointer->pointerImg->anchoredPosition.x, stopped) << "the pointer stays where it paid";
    EXPECT_NE(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 540) << "paid once";
    world.Advance(0.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

}  // namespace
