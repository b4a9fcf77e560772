// The wheel and its controller: slice maths, spins, results paid once, the prize bar.
#include "SPin/Engine/SpinWheel.h"

#include "SPin/Demo/WheelManager.h"
#include "Scripts/Menu/BandSelection.h"
#include "Scripts/Menu/MenuSceneFixture.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

using platform::PlayerPrefs;

namespace {

TEST(SpinWheelSlices, AngleToSlice) {
    struct Case {
        float angle;
        int slice;
    };
    for (const Case c : {Case{0, 1}, Case{44.99f, 1}, Case{45, 2}, Case{180, 5}, Case{315, 8},
                         Case{359.9f, 8}, Case{360, 1}, Case{-1, 8}, Case{720.5f, 1}})
        EXPECT_EQ(SpinWheel::SliceForAngle(c.angle, 8), c.slice) << c.angle;
}

TEST(SpinWheelSettings, TimesStayOrdered) {
    SpinWheel wheel(8);
    EXPECT_FLOAT_EQ(wheel.degrees, 45);
    wheel.setMaxTime(1.5f);  // below minTime
    EXPECT_FLOAT_EQ(wheel.maxTime, 4);
    wheel.setMinTime(5);  // above maxTime
    EXPECT_FLOAT_EQ(wheel.minTime, 2);
    wheel.setSlowingTime(2);  // not below max - min
    EXPECT_FLOAT_EQ(wheel.timeToSlow, 1);
    wheel.setSlowingTime(0.5f);
    EXPECT_FLOAT_EQ(wheel.timeToSlow, 0.5f);
    EXPECT_FALSE(wheel.hasOffset());
    wheel.offSet = 1;
    wheel.setOffset();
    EXPECT_FLOAT_EQ(wheel.offSet, 22);
}

class WheelTest : public MenuSceneFixture {
  protected:
    WheelManager& Wheel() { return Find<WheelManager>(); }
    void Open() {
        PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
        PlayerPrefs::SetInt(PrefKeys::coin, 0);
        PlayerPrefs::SetInt(PrefKeys::gems, 0);
        LoadMenu();
    }
};

// A spin of r seconds turns the wheel by about 1000 r degrees, and reports the slice it stops on.
TEST_F(WheelTest, SpinTurnsByItsDrawnTimeAndReportsWhereItStopped) {
    Open();
    auto& manager = Wheel();
    for (float r : {2.0f, 3.99f}) {
        manager.wheel.minTime = manager.wheel.maxTime = r;
        auto& wheel = manager.spinWheel->transform();
        float turned = 0, last = wheel.localEulerAngles().z;
        manager.isOnce = false;
        manager.Spin();
        EXPECT_TRUE(manager.wheel.isSpinning());
        while (manager.wheel.isSpinning()) {
            world.Step();
            const float z = wheel.localEulerAngles().z;
            turned += std::fmod(z - last + 360.0f, 360.0f);
            last = z;
        }
        EXPECT_NEAR(turned, 1000 * r, 60) << r;
        const int slice = SpinWheel::SliceForAngle(wheel.localEulerAngles().z, 8);
        const WheelSlice& expected = manager.slices[static_cast<std::size_t>(slice - 1)];
        EXPECT_EQ(Label("WinText"), std::to_string(expected.amount));
        EXPECT_EQ(expected.isGem ? manager.isGem : manager.isCoin, true);
        // The label under the pointer (the highest on the unturned label layer) names the slice paid.
        world.Step();
        std::string top;
        float topY = -1e9f;
        for (int k = 1; k <= 8; ++k) {
            auto* label = platform::GameObject::Find("Slice" + std::to_string(k));
            ASSERT_NE(label, nullptr);
            const float y = platform::RectTransform::Of(*label).anchoredPosition.y;
            if (y > topY) topY = y, top = label->name;
        }
        EXPECT_EQ(top, "Slice" + std::to_string(slice)) << "the labels turn with their wedges";
        manager.ClaimButton();
    }
}

TEST_F(WheelTest, ResultIsPaidOncePlainOrDoubled) {
    BootAds();
    Open();
    auto& manager = Wheel();
    manager.OnSliceResult(2);  // 2000 coins
    EXPECT_EQ(Int(PrefKeys::money), 2000);
    manager.ClaimButton();
    manager.ClaimButton();
    EXPECT_EQ(Int(PrefKeys::coin), 2000);
    EXPECT_EQ(Int(PrefKeys::money), 0);
    manager.Claim2xReward();  // nothing pending: no video
    EXPECT_FALSE(platform::sdk::Sandbox::Current().IsShowingAd());
    manager.DoubleCoins();
    EXPECT_EQ(Int(PrefKeys::coin), 2000);

    manager.OnSliceResult(6);  // 3 gems, doubled
    manager.Claim2xReward();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::gems), 6);
    manager.ClaimButton();
    EXPECT_EQ(Int(PrefKeys::gems), 6);
    EXPECT_EQ(Label("WheelGemText"), "6");
    EXPECT_EQ(Label("WheelCoinText"), "2000");

    // Two results in one menu load, each taken: +2000 then +3000.
    manager.OnSliceResult(2);
    manager.ClaimButton();
    manager.OnSliceResult(4);
    manager.ClaimButton();
    EXPECT_EQ(Int(PrefKeys::coin), 7000);
}

TEST_F(WheelTest, NoSpinStartsWhileOneRuns) {
    BootAds();
    Open();
    auto& manager = Wheel();
    manager.Spin();
    ASSERT_TRUE(manager.wheel.isSpinning());
    manager.WatchVideoAd();  // no video offered for a spin that cannot start
    world.DeliverSdk();
    EXPECT_FALSE(platform::sdk::Sandbox::Current().IsShowingAd());
    manager.Spin();  // the free spin is used up
    int results = 0;
    manager.wheel.AddCallback(platform::Delegate<void(int)>([&](int) { ++results; }, &manager));
    world.AdvanceUntil([&] { return !manager.wheel.isSpinning(); }, 10);
    world.Step();
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Int(PrefKeys::freeSpin), 1);
    // Paid spins while one runs: the paid one follows rather than being lost.
    manager.watchAdButtonSpin();
    manager.watchAdButtonSpin();
    world.AdvanceUntil([&] { return results == 3; }, 20);
    EXPECT_EQ(results, 3);
}

TEST_F(WheelTest, FreeSpinOncePerInstall) {
    PlayerPrefs::SetInt(PrefKeys::freeSpin, 1);
    Open();
    auto& manager = Wheel();
    EXPECT_FALSE(manager.freeSpin->activeSelf());
    EXPECT_TRUE(manager.newWatchAdButton->activeSelf());
    EXPECT_FALSE(manager.adSpinPointBtn->gameObject().activeSelf());
}

TEST_F(WheelTest, PrizeBarReadiesPrizesAtOneFourAndSevenResults) {
    BootAds();
    Open();
    auto& manager = Wheel();
    auto ready = [](platform::Button* prize) {
        return prize->transform().GetChild(4)->gameObject().activeSelf();
    };
    const std::vector<std::array<bool, 3>> expected = {
        {true, false, false}, {true, false, false}, {true, false, false}, {true, true, false},
        {true, true, false},  {true, true, false},  {true, true, true}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        manager.OnSliceResult(1);
        manager.ClaimButton();
        EXPECT_EQ(ready(manager.prize1.get()), expected[i][0]) << "after result " << i + 1;
        EXPECT_EQ(ready(manager.prize2.get()), expected[i][1]) << "after result " << i + 1;
        EXPECT_EQ(ready(manager.prize3.get()), expected[i][2]) << "after result " << i + 1;
    }
    // Prize 3 makes head band 3 owned in the band shop, whose stock was seeded before.
    ASSERT_GT(Int(PrefKeys::gem(3), 0), 0);
    manager.ClaimPrize3WithAd();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::gem(3), -1), 0);
    EXPECT_TRUE(manager.prize3->transform().GetChild(3)->gameObject().activeSelf());
    EXPECT_FALSE(ready(manager.prize3.get()));
    manager.ClaimPrize3WithAd();  // taken: nothing offered
    world.DeliverSdk();
    EXPECT_FALSE(platform::sdk::Sandbox::Current().IsShowingAd());

    const int before = Int(PrefKeys::coin);
    manager.ClaimPrize1WithAd();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::coin), before + 500);
    // The bar starts again from its scene value on the next menu load; the band stays owned.
    LoadMenu();
    EXPECT_FLOAT_EQ(Wheel().fillAmmount, 0);
    EXPECT_FALSE(Wheel().isPrizeOnce);
    EXPECT_EQ(Find<BandSelection>().bandPrice.at(3)->price, 0);
}

}  // namespace
