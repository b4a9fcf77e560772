// MainMenu
//   1. creation, enabling (starting balances), first frame
//   2. views and the first mode's start
//   3. free currency, links, grants
#include "Scripts/Menu/MainMenu.h"

#include <fmt/format.h>

#include <algorithm>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "Scripts/ExternalLink.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/Menu/GemsCurrencyBar.h"
#include "Scripts/Menu/UICurrencyBar.h"
#include "Scripts/Menu/UIRateusPopup.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "Scripts/RunTimeDataSet.h"
#include "Scripts/SceneFlow.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;
using platform::PlayerPrefs;

std::string MainMenu::ProgressText(std::int32_t storedIndex, int count) {
    // Widened to 64 bits before adding 1, so the largest stored index cannot overflow. With a
    // count of 10, index 4 gives 5/10, index 12 gives 10/10 and a negative index gives 1/10. The
    // count must be at least 1, as clamp needs its lower bound not above its upper one.
    const std::int64_t shown = std::clamp<std::int64_t>(static_cast<std::int64_t>(storedIndex) + 1, 1, count);
    return fmt::format("{}/{}", shown, count);
}

void MainMenu::Awake() {
    platform::Application::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
    auto* runFlags = RunTimeDataSet::Instance();
    // The flag lives in the run-time data, not in PlayerPrefs, so coming back to the menu with the
    // flag still set logs no second event.
    if (!runFlags->Session_to_Main_Menu) {
        FirebaseSetup::Instance()->LogEvent("Session_Start_To_Main_Menu");
        runFlags->Session_to_Main_Menu = true;
    }
    if (sodaLevelText)
        sodaLevelText->SetText(ProgressText(PlayerPrefs::GetInt(PrefKeys::Soda, 0), sodaLevels));
    if (parkourLevelText)
        parkourLevelText->SetText(ProgressText(PlayerPrefs::GetInt(PrefKeys::Parkour, 0), parkourLevels));
    if (beachLevelText)
        beachLevelText->SetText(ProgressText(PlayerPrefs::GetInt(PrefKeys::Beach, 0), beachLevels));
    if (valentineLevelText)
        valentineLevelText->SetText(
            ProgressText(PlayerPrefs::GetInt(PrefKeys::Valentine, 0), valentineLevels));
    // A value of 1 means the ads are switched off, the reverse of what the key suggests:
    // ShowAdsIAP and UnlockEverythingIAP write it when they remove the ads.
    if (PlayerPrefs::GetInt(PrefKeys::ShowAds, 0) == 1) {
        if (removeAds) removeAds->SetActive(false);
        if (removeAds1) removeAds1->SetActive(false);
    }
}

void MainMenu::OnEnable() {
    // OnEnable can run many times, so the saved flag guards the grant. It comes before Start,
    // whose UpdateCoinsAndGems then shows the starting balances.
    if (PlayerPrefs::GetInt(PrefKeys::isOnce, 0) != 0) return;
    // Added, not set: the tutorial level may already have paid coins and a gem before the first menu.
    Currency::AddCoins(startingCoins);
    Currency::AddGems(startingGems);
    PlayerPrefs::SetInt(PrefKeys::isOnce, 1);
}

void MainMenu::Start() {
    UpdateLevelsStatusWinText();
    UpdateLevelsStatusFailText();
    // Set in Start rather than Awake, so code that looks for the menu, such as MenuAutoPlay, finds
    // it only from its first frame on.
    instance = this;
    if (ShopButton) ShopButton->onClick.AddListener(Action(this, &MainMenu::ShowShopPanel));
    if (spinWheelBtn) spinWheelBtn->onClick.AddListener(Action(this, &MainMenu::SpinWheel));
    // Balances may change while another view is open, so the labels are read again when the menu
    // view returns.
    if (mainMenu) mainMenu->onShow.AddListener(Action(this, &MainMenu::UpdateCoinsAndGems));
    // At most one popup per start: when both flags are set, this one wins and is cleared, and the
    // other stays saved for the next time the menu starts.
    if (PlayerPrefs::GetInt(PrefKeys::isRateUsOnce, 0) == 1) {
        ShowRateUsPopup();
        platform::Debug::Log("Rate Us From levelComplete");
        PlayerPrefs::SetInt(PrefKeys::isRateUsOnce, 0);
    } else if (PlayerPrefs::GetInt(PrefKeys::isRateUs, 0) == 1) {
        ShowRateUsPopup();
        platform::Debug::Log("Rate Us From Splash");
        PlayerPrefs::SetInt(PrefKeys::isRateUs, 0);
    }
    // Repeats on each menu start until a nonzero Profile value is saved. The view is shown
    // directly here, not through UIViewHandler as ShowProfilePanel does.
    if (PlayerPrefs::GetInt(PrefKeys::Profile, 0) == 0 && profilePanel) profilePanel->Show(0);
    UpdateCoinsAndGems();
    StartMenuTutorial();
}

void MainMenu::UpdateLevelsStatusWinText() {
    platform::Debug::Log("WIN");
    // A label left unassigned is skipped, and a mode without a saved count reads 0.
    auto write = [](const platform::Ref<platform::Text>& label, std::string_view key) {
        if (label) label->SetText("Win:" + std::to_string(PlayerPrefs::GetInt(key, 0)));
    };
    write(lvl1Win, PrefKeys::lvl1win);
    write(lvl2Win, PrefKeys::lvl2win);
    write(lvl3Win, PrefKeys::lvl3win);
    write(lvl4Win, PrefKeys::lvl4win);
}

void MainMenu::UpdateLevelsStatusFailText() {
    platform::Debug::Log("Lose");
    auto write = [](const platform::Ref<platform::Text>& label, std::string_view key) {
        if (label) label->SetText("Lose:" + std::to_string(PlayerPrefs::GetInt(key, 0)));
    };
    write(lvl1Fail, PrefKeys::lvl1lose);
    write(lvl2Fail, PrefKeys::lvl2lose);
    write(lvl3Fail, PrefKeys::lvl3lose);
    write(lvl4Fail, PrefKeys::lvl4lose);
}

void MainMenu::Play(const std::string& scene) {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ModeSelectButtonPress);
    auto* analytics = FirebaseSetup::Instance();
    // The number logged is the stored index, counted from 0: index 4 logs 4 while the menu label
    // reads 5/10.
    analytics->LogEvent("Level no  " + std::to_string(PlayerPrefs::GetInt(PrefKeys::Soda, 0)) + "  Started");
    analytics->LogEvent("Level no  Soda Collection Mode  Started");
    if (LoadingPanel) LoadingPanel->Show(0);
    // Stays up during the loading wait; Delay hides it again just before the scene changes.
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Show);
    PlayerPrefs::SetInt(PrefKeys::isTutorialHandFirstTime, 1);
    // The scene is not loaded here: the loading panel stays in view for modeStartDelay seconds
    // first.
    StartCoroutine(Delay(scene));
}

// Takes the name by value, since Play's reference may no longer be valid when the wait ends.
platform::Routine MainMenu::Delay(std::string scene) {
    co_await platform::WaitForSeconds{modeStartDelay};
    // Has to come before the load, as this coroutine is what takes down the banner that Play put
    // up.
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    platform::Debug::Log("MainMenu: starting \"" + scene + "\"");
    SceneFlow::Load(scene);
}

void MainMenu::ShowShopPanel() {
    // The shop button's own wiring may have opened it already: showing it again would remember it as the
    // view to go back to.
    if (auto* views = UIViewHandler::instance.get(); views && ShopPanel && views->currentView == ShopPanel)
        return;
    UIViewHandler::Show(ShopPanel.get(), true, true);
}

void MainMenu::SpinWheel() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::SpinWheelButtonPress);
    UIViewHandler::Show(spinWheel.get(), true, true);
}

void MainMenu::ShowProfilePanel() {
    UIViewHandler::Show(profilePanel.get(), true, true);
}

void MainMenu::ShowSettingPanel() {
    UIViewHandler::Show(SettingPanel.get(), true, true);
}

void MainMenu::ShowExitPanel() {
    UIViewHandler::Show(ExitPanel.get(), true, true);
}

void MainMenu::SowDailyReward() {
    // Only tells the tutorial about the press; no view is opened from here. ShowOutfitPanel works
    // the same way.
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::DailyRewardButtonPress);
}

void MainMenu::ShowOutfitPanel() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::OutfitPanelButtonPress);
}

void MainMenu::ComingSoon() {
    if (comingSoon) comingSoon->SetActive(true);
}

void MainMenu::ShowRecbanner() {
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Show);
}

void MainMenu::HideRecBanner() {
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
}

void MainMenu::ShowInterstitialAd(const std::string& /*name*/) {
    // The run-time flag decides whether the menu shows interstitials at all; the name passed in
    // plays no part.
    if (RunTimeDataSet::Instance()->Show_Ads_On_Main_Menu) HybridAdManager::Instance()->ShowInterstitial();
}

void MainMenu::OpenLink(const std::string& url) {
    FirebaseSetup::Instance()->LogEvent("Cross_Promotion_Link_Click", "Cross_Promotion_Link_Click_Key",
                                        "Glimmerdash_Game");
    // The browser sends the game to the background on purpose: coming back shows no app-open ad.
    HybridAdManager::Instance()->SetIsAppInBackgroundForShowingAds(true);
    // If no browser opened, the mark is taken back, or it would still stand when the player next
    // leaves the game for another reason.
    if (!platform::Application::OpenURL(url))
        HybridAdManager::Instance()->SetIsAppInBackgroundForShowingAds(false);
}

void MainMenu::WatchVideoAd() {
    // No coins are added here. The grant sits in GetFreeCoins, which is handed over as the offer's
    // action; the gems offer below is built the same way.
    RewardedVideoOffer::Offer("On_Free_Coins_from_Plus_button_from_Main_menu",
                              Action(this, &MainMenu::GetFreeCoins));
}

void MainMenu::WatchVideoAdForGems() {
    RewardedVideoOffer::Offer("On_Free_Gems_from_Plus_button_from_Main_menu",
                              Action(this, &MainMenu::GetFreeGems));
}

void MainMenu::GetFreeCoins() {
    // Balance first, then labels, then the punch, so the bar moves with the new number already on
    // it. GetFreeGems keeps the same order.
    Currency::AddCoins(freeCoins);
    if (coinsParticleImage) coinsParticleImage->Play();
    UpdateCoinsAndGems();
    PunchCoins();
}

void MainMenu::GetFreeGems() {
    Currency::AddGems(freeGems);
    if (gemsParticle) gemsParticle->Play();
    UpdateCoinsAndGems();
    PunchGems();
}

void MainMenu::PunchCoins() {
    // The bar is optional: without one the grant still counts and only the animation is left out.
    if (auto* bar = coinBar.get()) {
        bar->PlayCurrencyUpdatedAnimation();
        bar->PlayCurrencyAddedAnimation();
    }
}

void MainMenu::PunchGems() {
    if (auto* bar = gemBar.get()) {
        bar->PlayCurrencyUpdatedAnimation();
        bar->PlayCurrencyAddedAnimation();
    }
}

void MainMenu::UpdateCoinsAndGems() {
    if (CoinText) CoinText->SetText(std::to_string(Currency::Coins()));
    if (gemText) gemText->SetText(std::to_string(Currency::Gems()));
}

void MainMenu::IAPPurchasing(std::int64_t coins) {
    // A grant never charges and never wraps the balance.
    const std::int32_t balance = Currency::AddCoins(coins);
    platform::Debug::Log(std::to_string(balance));
    if (CoinText) CoinText->SetText(std::to_string(balance));
    // A zero or negative amount refreshes the label but does not play the animation for added
    // coins.
    if (coins > 0) PunchCoins();
}

void MainMenu::ShowAdsIAP() {
    // The saved flag makes Awake hide the buttons on later visits; RemoveAds does the same for the
    // menu that is open now.
    PlayerPrefs::SetInt(PrefKeys::ShowAds, 1);
    RemoveAds();
}

void MainMenu::UnlockEverythingIAP() {
    PlayerPrefs::SetInt(PrefKeys::ShowAds, 1);
    // Unlocking everything also switches the ads off, as the saved flag says.
    RemoveAds();
    const std::int32_t balance = Currency::AddCoins(unlockEverythingCoins);
    platform::Debug::Log(std::to_string(balance));
    UpdateCoinsAndGems();
    PunchCoins();
}

// Changes only the current state: the ad-removed switch, the banner and both buttons. Callers save
// the ShowAds flag themselves beforehand.
void MainMenu::RemoveAds() {
    IAPManager::Instance()->SetIsAdsRemoved(true);
    // Destroy rather than Hide, because the banner is not meant to come back after the purchase.
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Destroy);
    if (removeAds) removeAds->SetActive(false);
    if (removeAds1) removeAds1->SetActive(false);
}

void MainMenu::ShowRateUsPopup() {
    if (auto* popup = _uIRateusPopup.get()) popup->Show();
}

// Last step of Start, so the tutorial begins with the listeners attached and the labels filled.
void MainMenu::StartMenuTutorial() {
    if (auto* tutorials = _uITutorialManager.get()) tutorials->Initialize(0);
}
