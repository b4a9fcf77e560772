// The main menu on its real scene: starting balances, progress, rate-us requests, free currency, links,
// grants, the profile and the mode unlocks.
#include "Scripts/Menu/MainMenu.h"

#include <climits>

#include "1.ZentrikPlugin/PluginSettings.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/Menu/LevelUnlocked.h"
#include "Scripts/Menu/MenuSceneFixture.h"
#include "Scripts/Menu/UICurrencyBar.h"
#include "Scripts/Menu/UIRateusPopup.h"
#include "Scripts/Menu/UserProfile.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/ui/InputField.h"

using platform::PlayerPrefs;

namespace {

// Counts exact name matches in the current analytics session, which can already hold events from
// booting; a test that cannot assume zero takes a count beforehand and compares.
int EventCount(std::string_view name) {
    int n = 0;
    for (const auto& e : platform::sdk::firebase::AnalyticsLog::CurrentSession()) n += e.name == name;
    return n;
}

// The stored number counts finished levels from 0, so the text shows one more, held between 1 and
// the count: 9 of 10 reads 10/10, and so does 10. INT_MAX checks that adding one does not overflow
// before the limit applies, and -4 that a damaged save still reads 1/5.
TEST(MainMenuProgress, NeverReadsPastTheCount) {
    EXPECT_EQ(MainMenu::ProgressText(0, 10), "1/10");
    EXPECT_EQ(MainMenu::ProgressText(9, 10), "10/10");
    EXPECT_EQ(MainMenu::ProgressText(10, 10), "10/10");
    EXPECT_EQ(MainMenu::ProgressText(INT_MAX, 5), "5/5");
    EXPECT_EQ(MainMenu::ProgressText(-4, 5), "1/5");
}

TEST(MenuCurrency, AdditionsSaturateAndChargesNeverGoNegative) {
    // Gives this plain test its own preferences, since it has no fixture to provide them.
    platform::TestWorld world;
    PlayerPrefs::SetInt(PrefKeys::coin, INT_MAX - 5);
    EXPECT_EQ(Currency::AddCoins(100), INT_MAX);
    EXPECT_EQ(Currency::AddCoins(-100), INT_MAX) << "a negative grant is no charge";
    EXPECT_FALSE(Currency::ChargeGems(1));
    // A refused charge must leave the store untouched, not write a 0 under a key that was never
    // there.
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::gems));
    PlayerPrefs::SetInt(PrefKeys::gems, 7);
    // Spending the exact balance is allowed and leaves 0.
    EXPECT_TRUE(Currency::ChargeGems(7));
    EXPECT_EQ(Currency::Gems(), 0);
    // Accepting this would turn the charge into a gift of 3 gems.
    EXPECT_FALSE(Currency::ChargeGems(-3));
    PlayerPrefs::SetInt(PrefKeys::coin, -50);  // a damaged save
    EXPECT_EQ(Currency::Coins(), 0);
    // The negative balance counts as 0 before the addition, so the result is 10 and not -40.
    EXPECT_EQ(Currency::AddCoins(10), 10);
    // The plain sum of these two would overflow even 64 bits, which is undefined for signed
    // numbers, so the limit has to be applied without forming it.
    EXPECT_EQ(Currency::SaturatingAdd(LLONG_MAX, LLONG_MAX), INT_MAX);
}

class MainMenuTest : public MenuSceneFixture {
  protected:
    MainMenu& Menu() { return Find<MainMenu>(); }
};

// The starting balances are added to what is there: 200 + 1000 coins and 0 + 5 gems. Soda at 10 of
// 10 checks the upper limit on the real label, Beach at 3 reads 4/5, and a mode without stored
// results shows 0.
TEST_F(MainMenuTest, FirstMenuAddsTheStartingBalancesOnceAndShowsEveryCount) {
    BootAds();
    PlayerPrefs::SetInt(PrefKeys::coin, 200);  // paid by the tutorial level
    PlayerPrefs::SetInt(PrefKeys::Soda, 10);
    PlayerPrefs::SetInt(PrefKeys::Beach, 3);
    PlayerPrefs::SetInt(PrefKeys::lvl2win, 3);   // key 2 is the beach
    PlayerPrefs::SetInt(PrefKeys::lvl3lose, 4);  // key 3 is parkour
    LoadMenu();
    EXPECT_EQ(Int(PrefKeys::coin), 1200);
    EXPECT_EQ(Int(PrefKeys::gems), 5);
    EXPECT_EQ(Label("CoinText"), "1200");
    EXPECT_EQ(Label("GemText"), "5");
    EXPECT_EQ(Label("SodaLevelText"), "10/10");
    EXPECT_EQ(Label("BeachLevelText"), "4/5");
    EXPECT_EQ(Label("BeachWinText"), "Win:3");
    EXPECT_EQ(Label("ParkourLoseText"), "Lose:4");
    EXPECT_EQ(Label("ValentineWinText"), "Win:0");
    EXPECT_EQ(platform::Application::sleepTimeout(), platform::SleepTimeout::NeverSleep);
    // A second load in the same run must neither add the balances again nor repeat the session
    // event.
    LoadMenu();
    EXPECT_EQ(Int(PrefKeys::coin), 1200);
    EXPECT_EQ(EventCount("Session_Start_To_Main_Menu"), 1) << "once per run";
}

TEST_F(MainMenuTest, LevelCompleteRateUsRequestWinsAndTheSplashOneWaits) {
    PlayerPrefs::SetInt(PrefKeys::isRateUsOnce, 1);
    PlayerPrefs::SetInt(PrefKeys::isRateUs, 1);
    LoadMenu();
    EXPECT_TRUE(Find<UIRateusPopup>().IsShown());
    EXPECT_EQ(world.CountLogged("Rate Us From levelComplete"), 1);
    EXPECT_FALSE(world.Logged("Rate Us From Splash"));
    EXPECT_EQ(Int(PrefKeys::isRateUsOnce), 0);
    // One load serves one request. The splash request keeps its flag, so the next load shows it
    // and clears it, and the third finds none.
    EXPECT_EQ(Int(PrefKeys::isRateUs), 1);
    LoadMenu();
    EXPECT_EQ(world.CountLogged("Rate Us From Splash"), 1);
    EXPECT_EQ(Int(PrefKeys::isRateUs), 0);
    EXPECT_TRUE(Find<UIRateusPopup>().IsShown());
    LoadMenu();  // no request left: no popup
    EXPECT_FALSE(Find<UIRateusPopup>().IsShown());
    // The menu starts menu tutorial 0 on every load until it is done.
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::TutorialStarted(0)), "true");
}

TEST_F(MainMenuTest, PlayStartsTheSodaModeAfterFourSeconds) {
    BootAds();
    bool started = false;
    // Registered before the press, so that loading the scene only raises the flag instead of
    // building the real level.
    platform::SceneManager::RegisterScene("SodaCollection", [&] { started = true; });
    PlayerPrefs::SetInt(PrefKeys::Soda, 3);
    LoadMenu();
    ASSERT_TRUE(world.Click("SodaButton"));
    EXPECT_EQ(Int(PrefKeys::isTutorialHandFirstTime), 1);
    // The analytics service refuses blanks in names; the request is made with the menu's own name either way.
    bool requested = EventCount("Level no  3  Started") + EventCount("Level_no_3_Started") == 1;
    // If the service refused the name, no event exists, but a log line quoting the requested name
    // also counts as proof.
    for (const auto& line : world.Logs())
        requested |= line.text.find("\"Level no  3  Started\"") != std::string::npos;
    EXPECT_TRUE(requested);
    // Together with the 0.2 s below this brackets the four-second wait: not started at 3.9 s,
    // started by 4.1 s.
    world.Advance(3.9f);
    EXPECT_FALSE(started);
    world.Advance(0.2f);
    EXPECT_TRUE(started);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "SodaCollection");
}

TEST_F(MainMenuTest, FreeCoinsNeedAWatchedVideo) {
    BootAds();
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    PlayerPrefs::SetInt(PrefKeys::coin, 0);
    PlayerPrefs::SetInt(PrefKeys::gems, 0);
    LoadMenu();
    auto& menu = Menu();
    menu.WatchVideoAd();
    // The reward hangs on the video being watched to its end, so closing it early leaves the
    // balance at 0, and the next attempt still pays in full.
    WatchVideo(false);  // closed early
    EXPECT_EQ(Int(PrefKeys::coin), 0);
    menu.WatchVideoAd();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::coin), 100);
    EXPECT_EQ(Label("CoinText"), "100");
    menu.WatchVideoAdForGems();
    WatchVideo();
    EXPECT_EQ(Int(PrefKeys::gems), 5);
}

TEST_F(MainMenuTest, NoVideoOpensTheSharedPopupLogsNothingAndGrantsNothing) {
    // No rewarded unit ever fills.
    const PluginSettings settings = PluginSettings::Load();
    // Every id of all four units is switched off before Boot is loaded, so no request made during
    // the boot can be filled.
    for (const char* unit : {"MaxRewardedHi", "MaxRewardedLo", "AdMobRewardedHi", "AdMobRewardedLo"})
        for (const auto& id : settings.Unit(unit).adIds) platform::sdk::Sandbox::Current().SetFill(id, false);
    world.LoadScene("Boot");
    // The comma expression delivers pending SDK callbacks at each check and then yields false, so
    // the condition never ends the wait early and the full 8 seconds pass.
    world.AdvanceUntil([&] { return (world.DeliverSdk(), false); }, 8.0f);  // the services are up
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    PlayerPrefs::SetInt(PrefKeys::coin, 0);
    LoadMenu();
    // Guards the premise: with a video ready, the press would show it and the popup checks would
    // mean nothing.
    ASSERT_FALSE(HybridAdManager::Instance()->IsRewardedReady());
    auto* popup = RewardedVideoNotAvailable::instance.get();
    ASSERT_TRUE(popup && popup->rewardedVideoPanel);
    EXPECT_FALSE(popup->rewardedVideoPanel->activeSelf());
    // Taken before the press, so only an event logged by the press itself makes the comparison
    // fail.
    const int logged = EventCount("Rewarded_Video_Watched_");
    ASSERT_TRUE(world.Click("FreeCoinsButton"));
    EXPECT_TRUE(popup->rewardedVideoPanel->activeSelf());
    EXPECT_EQ(EventCount("Rewarded_Video_Watched_"), logged);
    // Leaves time for late callbacks, which must not grant coins either.
    world.Advance(2.0f);
    world.DeliverSdk();
    EXPECT_EQ(Int(PrefKeys::coin), 0);
}

TEST_F(MainMenuTest, CrossPromotionLinkOpensOnceWithoutAnAppOpenAdOnReturn) {
    std::vector<std::string> opened;
    // Records the last argument, which is the link, and reports success, so no browser is started.
    platform::Application::SetUrlOpener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    BootAds();
    LoadMenu();
    ASSERT_TRUE(world.Click("CrossPromotionButton"));
    // An assertion rather than an expectation, because opened[0] is read next and an empty list
    // would be read out of bounds.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(HybridAdManager::Instance()->IsAppInBackgroundForShowingAds());
    EXPECT_EQ(EventCount("Cross_Promotion_Link_Click"), 1);
}

TEST_F(MainMenuTest, GrantsNeverChargeOrWrapAndUnlockEverythingRemovesAds) {
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
    PlayerPrefs::SetInt(PrefKeys::coin, INT_MAX - 10);
    LoadMenu();
    auto& menu = Menu();
    menu.IAPPurchasing(-500);
    // A negative amount is ignored, not subtracted.
    EXPECT_EQ(Int(PrefKeys::coin), INT_MAX - 10);
    EXPECT_FALSE(menu.coinBar->isCurrencyAddedAnimationPlaying) << "nothing granted, nothing punched";
    menu.IAPPurchasing(1000);
    // Only 10 coins fit below the limit, so a grant of 1000 ends at INT_MAX instead of wrapping to
    // a negative balance.
    EXPECT_EQ(Int(PrefKeys::coin), INT_MAX);
    EXPECT_TRUE(menu.coinBar->isCurrencyAddedAnimationPlaying) << "the coin bar punches on a grant";
    menu.UnlockEverythingIAP();
    // Despite its name, the key holds 1 once ads are removed.
    EXPECT_EQ(Int(PrefKeys::ShowAds), 1);
    EXPECT_TRUE(IAPManager::Instance()->IsAdsRemoved());
    EXPECT_FALSE(menu.removeAds->activeSelf());
    EXPECT_FALSE(menu.removeAds1->activeSelf());
    // A later menu keeps the remove-ads buttons hidden.
    LoadMenu();
    EXPECT_FALSE(Menu().removeAds->activeSelf());
}

TEST_F(MainMenuTest, ProfileAsksUntilANameIsConfirmedAndKeepsItPlain) {
    PlayerPrefs::SetInt(PrefKeys::Profile, 0);
    LoadMenu();
    auto& profile = Find<UserProfile>();
    // Whether the view's canvas group blocks raycasts serves as the sign of being open, here and
    // below.
    ASSERT_TRUE(profile.profilePanel->cg->blocksRaycasts) << "the profile view opens on its own";
    EXPECT_EQ(Label("ProfileName"), "Set your name") << "a fresh save's profile button says what it is for";
    profile.ProfileConfirm();
    EXPECT_EQ(Label("ProfileName"), "Set your name") << "an empty name confirmed";
    profile.userNameField->SetText("<color=#FF0000>Bob</color> the Brave");
    profile.ProfileConfirm();
    // The cap is 16 characters: the colour tag takes 15 of them, which leaves room for the B
    // alone. The tag is stored and counted like any other text.
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::userName), "<color=#FF0000>B");
    EXPECT_EQ(Int(PrefKeys::Profile), 1);
    EXPECT_EQ(Label("ProfileName"), "<color=#FF0000>B") << "markup is shown as typed, never interpreted";
    EXPECT_FALSE(profile.profilePanel->cg->blocksRaycasts);
    LoadMenu();
    EXPECT_FALSE(Find<UserProfile>().profilePanel->cg->blocksRaycasts);
    EXPECT_EQ(Find<UserProfile>().userNameField->text(), "<color=#FF0000>B");
}

TEST(UserProfileName, CapsByCharactersNotBytes) {
    EXPECT_EQ(UserProfile::CappedName("Ann"), "Ann");
    EXPECT_EQ(UserProfile::CappedName("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnop");
    // The 17 letters take two bytes each in UTF-8. Sixteen of them, 32 bytes, must survive, while
    // a cap on bytes would keep only eight.
    EXPECT_EQ(UserProfile::CappedName("ÄÖÜäöüßÄÖÜäöüßÄÖÜ"), "ÄÖÜäöüßÄÖÜäöüßÄÖ");
    EXPECT_EQ(UserProfile::CappedName(""), "");
}

// The key numbers are shifted by one: level2Ad counts the videos for the mode behind
// Level3Unlocked. A count of 9 against a need of 3 can arise when the total is lowered later; the
// label then shows 3/3, and the mode opens without another video.
TEST_F(MainMenuTest, StoredCountAboveALoweredTotalUnlocksAtOnce) {
    PlayerPrefs::SetInt(PrefKeys::level2Ad, 9);  // beach needs 3
    LoadMenu();
    EXPECT_EQ(Int(PrefKeys::Level3Unlocked), 1);
    EXPECT_EQ(Label("Level3Price"), "3/3");
    world.Step();
    EXPECT_FALSE(Find<LevelUnlocked>().level3LockedPanel->activeSelf());
    // The neighbouring mode must stay locked, which would catch an unlock written to the wrong
    // number.
    EXPECT_TRUE(Find<LevelUnlocked>().level2LockedPanel->activeSelf());
}

TEST_F(MainMenuTest, ModeUnlocksAfterItsVideosAndStartsOnTheNextPress) {
    BootAds();
    bool started = false;
    platform::SceneManager::RegisterScene("Valentine", [&] { started = true; });
    LoadMenu();
    auto& unlocks = Find<LevelUnlocked>();
    for (int i = 1; i <= 4; ++i) {
        // Checked before each video, so the mode is still locked after the third and opens with
        // the fourth only.
        EXPECT_EQ(Int(PrefKeys::Level4Unlocked), 0) << i;
        unlocks.UnlockItemWithVideoAdLevel4();
        WatchVideo();
        EXPECT_EQ(Int(PrefKeys::level3Ad), i);
    }
    EXPECT_EQ(Int(PrefKeys::Level4Unlocked), 1);
    EXPECT_EQ(Int(PrefKeys::fourth), 1);
    EXPECT_EQ(Label("Level4AdIndexText"), "4/4");
    EXPECT_FALSE(unlocks.level4LockedPanel->activeSelf());
    EXPECT_FALSE(started) << "the unlock does not start the mode";
    // The same call that offered a video now starts the mode, since the unlock is stored; no video
    // is watched this time.
    unlocks.UnlockItemWithVideoAdLevel4();
    EXPECT_TRUE(unlocks.loadingPanel->cg->blocksRaycasts) << "the loading view covers the wait";
    world.Advance(4.1f);
    EXPECT_TRUE(started);
}

}  // namespace
