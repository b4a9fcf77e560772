// Run flags, the gameplay-reached report and the preference keys.
#include <gtest/gtest.h>

#include <set>

#include "Scripts/GameManager.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RunTimeDataSet.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

TEST(PrefKeys, BuiltKeysAppendTheDecimalIndex) {
    EXPECT_EQ(PrefKeys::gem(0), "gem0");
    EXPECT_EQ(PrefKeys::price(12), "price12");
    EXPECT_EQ(PrefKeys::ClaimedReward(6), "ClaimedReward_6");
    EXPECT_EQ(PrefKeys::TutorialStarted(3), "Tutorial_3_Started");
    EXPECT_EQ(PrefKeys::TutorialCompleted(0), "Tutorial_0_Completed");
    EXPECT_EQ(PrefKeys::headBandsWheelPrize(), "headBands3");
}

TEST(RunTimeDataSet, ABareInstanceStartsWithEveryFlagOff) {
    TestWorld world;
    auto* flags = RunTimeDataSet::Instance();
    EXPECT_FALSE(flags->Show_Ads_On_Main_Menu);
    EXPECT_FALSE(flags->Session_to_Game_Play);
    EXPECT_FALSE(flags->Session_to_Main_Menu);
}

TEST(RunTimeDataSet, FlagsStartOffAgainInTheNextRun) {
    {
        TestWorld world;
        RunTimeDataSet::Instance()->Session_to_Game_Play = true;
    }
    TestWorld next;
    EXPECT_FALSE(RunTimeDataSet::Instance()->Session_to_Game_Play);
}

TEST(GameManager, SetsTheGameplayFlagOncePerRun) {
    TestWorld world;
    GameObject::Create("gm").AddComponent<GameManager>();
    world.Step();
    EXPECT_TRUE(RunTimeDataSet::Instance()->Session_to_Game_Play);
    GameObject::Create("gm2").AddComponent<GameManager>();
    world.Step();
    EXPECT_TRUE(RunTimeDataSet::Instance()->Session_to_Game_Play);
}

}  // namespace
