// The tutorial level's prompts, driven by the same axes, buttons and static events the level raises.
#include <gtest/gtest.h>

#include "Scripts/GamePlayScripts/EnemyRestriction.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/Tutorial/Tutorials.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

class TutorialsTest : public ::testing::Test {
  protected:
    TutorialsTest() {
        SceneManager::RegisterScene("TutorialPrompts", [this] {
            auto& go = GameObject::Create("Tutorials");
            tutorials = &go.AddComponent<Tutorials>();
            auto object = [&](const char* name) {
                auto& o = GameObject::Create(name, &go.transform());
                o.SetActive(false);
                return Ref<GameObject>(&o);
            };
            tutorials->mainPanel = object("MainPanel");
            tutorials->upArrow = object("UpArrow");
            tutorials->rightArrow = object("RightArrow");
            tutorials->directionArrows = object("DirectionArrows");
            tutorials->shapeChangeTutHand = object("ShapeChangeTutHand");
            tutorials->virtualCamera = object("VirtualCamera");
            tutorials->gotItButton = &GameObject::Create("GotIt", &go.transform()).AddComponent<Button>();
            tutorials->shapeChangeButton =
                &GameObject::Create("Shape", &go.transform()).AddComponent<Button>();
        });
        PlayerPrefs::SetInt("tut", 1);  // left over from the last visit
        world.LoadScene("TutorialPrompts");
        world.Step();
    }
    bool On(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    void Stick(float x, float y) {
        Input::SetVirtualAxis("Horizontal", x);
        Input::SetVirtualAxis("Vertical", y);
        world.Step();
    }
    TestWorld world;
    Tutorials* tutorials = nullptr;
};

TEST_F(TutorialsTest, WelcomeThenUpArrowThenTheFirstStickMoveSwitchesToTheRightArrowOnce) {
    EXPECT_TRUE(On(tutorials->mainPanel));
    EXPECT_EQ(PlayerPrefs::GetInt("tut", -1), 0) << "reset on every load";
    tutorials->gotItButton->Click();
    EXPECT_FALSE(On(tutorials->mainPanel));
    EXPECT_TRUE(On(tutorials->upArrow));
    Stick(0.05f, -0.1f);  // not beyond the threshold
    EXPECT_TRUE(On(tutorials->upArrow));
    Stick(0, 0.5f);
    EXPECT_FALSE(On(tutorials->upArrow));
    EXPECT_TRUE(On(tutorials->rightArrow));
    EXPECT_EQ(PlayerPrefs::GetInt("tut", 0), 1);
    tutorials->rightArrow->SetActive(false);
    Stick(0, 0);
    Stick(-0.8f, 0);
    EXPECT_FALSE(On(tutorials->rightArrow)) << "later moves do not repeat it";
    Stick(0, 0);
}

TEST_F(TutorialsTest, ALookMoveTakesTheRightArrowAwayTwoSecondsLater) {
    tutorials->gotItButton->Click();
    Stick(0, 1);
    Stick(0, 0);
    ASSERT_TRUE(On(tutorials->rightArrow));
    Input::SetVirtualAxis("Mouse X", 0.6f);
    world.Advance(1.0f);
    Input::SetVirtualAxis("Mouse X", 0);
    EXPECT_TRUE(On(tutorials->rightArrow));
    world.Advance(1.1f);
    EXPECT_FALSE(On(tutorials->rightArrow));
}

TEST_F(TutorialsTest, PickupsShowTheDirectionArrowsThenTheShapeHandOnce) {
    PlayerSensor::onCollectSoda.Raise();
    EXPECT_FALSE(On(tutorials->directionArrows));
    PlayerSensor::onCollectSoda.Raise();
    EXPECT_TRUE(On(tutorials->directionArrows));
    PlayerSensor::onCollectSoda.Raise();
    EXPECT_TRUE(On(tutorials->shapeChangeTutHand));
    tutorials->shapeChangeButton->Click();
    EXPECT_FALSE(On(tutorials->shapeChangeTutHand));
    PlayerSensor::onCollectSoda.Raise();
    EXPECT_FALSE(On(tutorials->shapeChangeTutHand));
    EXPECT_EQ(tutorials->stepNo, 4);
}

TEST_F(TutorialsTest, TheWarningZoneShowsTheShapeHandTheFirstTimeOnly) {
    EnemyRestriction::onTriggerWithSphere.Raise();
    EXPECT_TRUE(On(tutorials->shapeChangeTutHand));
    tutorials->shapeChangeButton->Click();
    EnemyRestriction::onTriggerWithSphere.Raise();
    EXPECT_FALSE(On(tutorials->shapeChangeTutHand));
}

TEST_F(TutorialsTest, TheFirstPickupCutsToTheVirtualCameraForThreeSeconds) {
    PlayerSensor::onEnemyFocus.Raise();
    EXPECT_TRUE(On(tutorials->virtualCamera));
    world.Advance(2.9f);
    EXPECT_TRUE(On(tutorials->virtualCamera));
    world.Advance(0.2f);
    EXPECT_FALSE(On(tutorials->virtualCamera));
}

TEST_F(TutorialsTest, LeavingTheLevelStopsListening) {
    SceneManager::RegisterScene("Empty", [] {});
    world.LoadScene("Empty");
    world.Step();
    PlayerSensor::onCollectSoda.Raise();
    EnemyRestriction::onTriggerWithSphere.Raise();
    PlayerSensor::onEnemyFocus.Raise();
    SUCCEED() << "no call reached the destroyed prompts";
}

}  // namespace
