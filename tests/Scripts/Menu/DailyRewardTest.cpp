// The daily reward on the real menu scene: the day change, claims and takes, and the stored data it meets.
#include "Scripts/Menu/DailyReward.h"

#include <optional>

#include "Scripts/Menu/MenuSceneFixture.h"
#include "Scripts/PrefKeys.h"

using platform::PlayerPrefs;

namespace {

class DailyRewardTest : public MenuSceneFixture {
  protected:
    // Looks the component up anew on each call, because every LoadMenu builds the scene again and
    // a reference from before it no longer belongs to the current menu.
    DailyReward& Daily() { return Find<DailyReward>(); }

    // Stores a calendar as a previous run left it.
    static void Stored(const std::string& lastDate, int currentDay, std::initializer_list<int> claimed) {
        // Call this before LoadMenu, which is when the calendar is read. All seven flags are
        // written, zeros first, so the claimed list names exactly the ticked slots, counted from 0
        // to 6.
        PlayerPrefs::SetString(PrefKeys::LastRewardDate, lastDate);
        PlayerPrefs::SetInt(PrefKeys::CurrentDay, currentDay);
        for (int i = 0; i < 7; ++i) PlayerPrefs::SetInt(PrefKeys::ClaimedReward(i), 0);
        for (int i : claimed) PlayerPrefs::SetInt(PrefKeys::ClaimedReward(i), 1);
    }
};

struct DayCase {
    const char* name;
    const char* storedDate;  // nullptr: a first run
    // Empty leaves the key absent, which is not the same as a stored 0: absent means nothing was
    // claimed yet and offers slot 0, while 0 names the first slot as the last one claimed.
    std::optional<int> storedCurrentDay;
    std::vector<int> claimed;
    int expectedSlot;
    bool expectedClaimed;  // today's slot already ticked
    const char* expectedStoredDate;
};

class DailyRewardDayChange : public DailyRewardTest, public ::testing::WithParamInterface<DayCase> {};

// Today is 2026-03-01 in every case.
TEST_P(DailyRewardDayChange, OffersTheRightSlot) {
    const DayCase& c = GetParam();
    // Only the keys a case names are written, so a first run really meets absent keys instead of
    // zeros.
    if (c.storedDate) PlayerPrefs::SetString(PrefKeys::LastRewardDate, c.storedDate);
    if (c.storedCurrentDay) PlayerPrefs::SetInt(PrefKeys::CurrentDay, *c.storedCurrentDay);
    for (int i : c.claimed) PlayerPrefs::SetInt(PrefKeys::ClaimedReward(i), 1);
    LoadMenu();
    auto& daily = Daily();
    EXPECT_EQ(daily.currentDay, c.expectedSlot);
    EXPECT_EQ(daily.claimedRewards[static_cast<std::size_t>(c.expectedSlot)], c.expectedClaimed);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LastRewardDate), c.expectedStoredDate);
    // The pulsing slot is today's unclaimed one.
    EXPECT_EQ(daily.pulse.IsActive(), !c.expectedClaimed);
}

// CurrentDay stores the last claimed slot, so the offer is one further, modulo 7: 6 gives 0, -3
// gives -2 and so 5, 99 gives 100 and so 2. Time away never skips slots. On the same day the
// stored slot stays only if its flag is set; without the flag the offer is again one further. A
// stored date later than today keeps both the slot and the date, whereas older date texts are read
// and rewritten in the new form.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardDayChange,
    ::testing::Values(
        DayCase{"FirstRun", nullptr, std::nullopt, {}, 0, false, "2026-03-01"},
        DayCase{"FirstRunReloadedBeforeClaiming", "2026-03-01", std::nullopt, {}, 0, false, "2026-03-01"},
        DayCase{"SameDayAfterClaim", "2026-03-01", 2, {2}, 2, true, "2026-03-01"},
        DayCase{"SameDayAfterTheDayChange", "2026-03-01", 2, {}, 3, false, "2026-03-01"},
        DayCase{"NextDay", "2026-02-28", 0, {0}, 1, false, "2026-03-01"},
        DayCase{"ThreeDaysAwayAdvancesOne", "2026-02-26", 3, {3}, 4, false, "2026-03-01"},
        DayCase{"UnclaimedSlotComesAgain", "2026-02-28", 1, {}, 2, false, "2026-03-01"},
        DayCase{"AfterSeventhComesFirst", "2026-02-28", 6, {6}, 0, false, "2026-03-01"},
        DayCase{"NegativeStoredDay", "2026-02-28", -3, {}, 5, false, "2026-03-01"},
        DayCase{"StoredDayOutOfRange", "2026-02-28", 99, {}, 2, false, "2026-03-01"},
        DayCase{"ClockSetBackKeepsTheDay", "2026-03-05", 2, {2}, 2, true, "2026-03-05"},
        DayCase{"OldCultureTextSameDay", "3/1/2026 12:00:00 AM", 4, {4}, 4, true, "2026-03-01"},
        DayCase{"OldCultureTextDayBefore", "28.02.2026 00:00:00", 4, {4}, 5, false, "2026-03-01"},
        DayCase{"UnreadableDateIsADayChange", "Sonntag, 1. März", 1, {1}, 2, false, "2026-03-01"}),
    [](const ::testing::TestParamInfo<DayCase>& param) { return std::string(param.param.name); });

TEST_F(DailyRewardTest, UnreadableDateLogsOnceAndIsRewritten) {
    Stored("garbage", 1, {1});
    LoadMenu();
    EXPECT_EQ(
        world.CountLogged("DailyReward: the stored LastRewardDate \"garbage\" cannot be read; counted as a "
                          "day change"),
        1);
    // The second load meets today's date and must still offer slot 2; moving on to 3 would mean
    // the same day was counted twice.
    LoadMenu();  // read once: the rewritten date is read back cleanly
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LastRewardDate), "2026-03-01");
    EXPECT_EQ(Daily().currentDay, 2);
}

TEST_F(DailyRewardTest, ClaimThenTakePaysOnceAndTheSlotTicks) {
    // Marks the starting balances as already given; otherwise loading the menu would add them to
    // the 10 coins and spoil the sums below.
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    PlayerPrefs::SetInt(PrefKeys::coin, 10);
    LoadMenu();
    auto& daily = Daily();
    const Reward first = daily.rewards[0];
    daily.ClaimReward(1);  // not today's: nothing
    // Claiming ticks the slot and stores it as CurrentDay, but the coins only wait until
    // ClaimButton takes them.
    daily.ClaimReward(0);
    EXPECT_TRUE(world.Logged("Claimed Day 1 Reward: " + std::to_string(first.coins) + " coins, " +
                             std::to_string(first.gems) + " gems"));
    EXPECT_EQ(Int(PrefKeys::coin), 10) << "claiming alone grants nothing yet";
    EXPECT_EQ(Int(PrefKeys::ClaimedReward(0)), 1);
    EXPECT_EQ(Int(PrefKeys::CurrentDay), 0);
    daily.ClaimButton();
    // From here on nothing may pay: the first take emptied what waited, and the slot refuses a
    // second claim, so the last ClaimButton finds nothing either.
    daily.ClaimButton();
    daily.ClaimReward(0);  // claimed already
    daily.ClaimButton();
    EXPECT_EQ(Int(PrefKeys::coin), 10 + first.coins);
    EXPECT_FALSE(daily.pulse.IsActive());
    // The tick image is checked only after a frame has run.
    world.Step();
    EXPECT_TRUE(daily.tickImages[0]->gameObject().activeSelf());
    world.Advance(3.1f);
    EXPECT_FALSE(daily.rewardClaimedPanel->gameObject().activeSelf())
        << "the claimed panel closes after a take";
}

TEST_F(DailyRewardTest, DoubledTakeReplacesThePlainTake) {
    BootAds();
    PlayerPrefs::SetInt(PrefKeys::coin, 0);
    PlayerPrefs::SetInt(PrefKeys::gems, 0);
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    Stored("2026-02-28", 1, {1});  // today is day 3: 300 coins and a gem
    LoadMenu();
    auto& daily = Daily();
    // A stored day of 1 makes slot 2 today's. The sums below use the loaded rewards, so new
    // amounts in the menu data do not break them.
    daily.ClaimReward(2);
    daily.Claim2XReward();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::coin), 2 * daily.rewards[2].coins);
    EXPECT_EQ(Int(PrefKeys::gems), 2 * daily.rewards[2].gems);
    // The doubled take used up the waiting reward, so a plain take after it must not add a third
    // share.
    daily.ClaimButton();
    daily.Claim2XReward();  // nothing waits: no video is offered
    EXPECT_FALSE(platform::sdk::Sandbox::Current().IsShowingAd());
    // Called directly, without a video, to stand for a completion that arrives after the reward is
    // gone.
    daily.GetDoubleCoins();  // a late completion pays nothing either
    EXPECT_EQ(Int(PrefKeys::coin), 2 * daily.rewards[2].coins);
}

TEST_F(DailyRewardTest, PlainTakeBeforeTheVideoEndsLeavesTheVideoNothing) {
    BootAds();
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    PlayerPrefs::SetInt(PrefKeys::coin, 0);
    LoadMenu();
    auto& daily = Daily();
    daily.ClaimReward(0);
    daily.Claim2XReward();
    // The plain take comes while the video is still open and pays the single amount. When the
    // video then completes, nothing waits any more, so the total stays at one share instead of
    // three.
    daily.ClaimButton();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::coin), daily.rewards[0].coins);
}

TEST_F(DailyRewardTest, ClaimedButNotTakenSurvivesClosingTheApp) {
    PlayerPrefs::SetInt(PrefKeys::coin, 0);
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    LoadMenu();
    Daily().ClaimReward(0);
    const Reward first = Daily().rewards[0];
    // The app closes; the next run is a day later.
    platform::Calendar::MoveDays(1);
    LoadMenu();
    auto& daily = Daily();
    // The waiting reward comes from PlayerPrefs, so it outlives the scene. The slot moves on all
    // the same, since the day change depends on the claim and not on the take.
    EXPECT_TRUE(daily.HasRewardToTake());
    EXPECT_EQ(daily.currentDay, 1);
    daily.dailyRewardPanel->Show(0);  // opening the view brings the claimed panel back
    EXPECT_TRUE(daily.rewardClaimedPanel->cg->blocksRaycasts);
    // Today's claim adds to what still waits; one take pays both.
    daily.ClaimReward(1);
    daily.ClaimButton();
    EXPECT_EQ(Int(PrefKeys::coin), first.coins + daily.rewards[1].coins);
    // A take deletes the key instead of storing 0, and the reload below confirms that nothing
    // comes back.
    EXPECT_FALSE(PlayerPrefs::HasKey(DailyReward::kPendingCoins));
    LoadMenu();
    EXPECT_FALSE(Daily().HasRewardToTake());
}

TEST_F(DailyRewardTest, ResetStartsOverAsAFirstRun) {
    Stored("2026-02-28", 4, {4});
    LoadMenu();
    auto& daily = Daily();
    EXPECT_EQ(daily.currentDay, 5);
    daily.ResetDailyReward();
    EXPECT_TRUE(world.Logged("Daily reward progress reset."));
    // The key has to be gone, not 0: a stored 0 without its flag would offer slot 1, as the
    // same-day case with day 2 offers 3.
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::CurrentDay));
    // The reset takes effect on the running menu at once; the reload below then checks that the
    // stored data says the same.
    EXPECT_EQ(daily.currentDay, 0);
    EXPECT_TRUE(daily.pulse.IsActive());
    LoadMenu();
    EXPECT_EQ(Daily().currentDay, 0);
}

TEST_F(DailyRewardTest, SlotLabelsShowTheCoins) {
    LoadMenu();
    // Label names count from 1 while the slots count from 0, so DayText7 shows slot 6.
    EXPECT_EQ(Label("DayText1"), " +100");
    EXPECT_EQ(Label("DayText7"), " +1000");
}

}  // namespace
