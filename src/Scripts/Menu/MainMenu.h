#pragma once
// The controller of the "MainMenu" scene: balances, each mode's progress and win/loss counts, the menu's
// views, the first mode's start, free coins and gems for rewarded videos, the cross-promotion link, and on
// its first frame the rate-us popup, the profile view and the menu tutorial.
//
// The starting balances are added to what the player already has (the tutorial level can pay first), once
// per install. Progress labels never read past count / count.
#include <cstdint>
#include <string>

#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

class GemsCurrencyBar;
class UICurrencyBar;
class UIRateusPopup;
class UITutorialManager;

class MainMenu : public platform::Behaviour {
  public:
    static inline platform::Ref<MainMenu> instance;

    platform::Ref<platform::Button> ShopButton, spinWheelBtn;
    platform::Ref<View> LoadingPanel, mainMenu, DailyReward, ShopPanel, SettingPanel, ExitPanel, profilePanel,
        spinWheel;
    platform::Ref<platform::Text> CoinText, gemText;
    platform::Ref<platform::Text> sodaLevelText, parkourLevelText, beachLevelText, valentineLevelText;
    platform::Ref<platform::Text> lvl1Win, lvl2Win, lvl3Win, lvl4Win, lvl1Fail, lvl2Fail, lvl3Fail, lvl4Fail;
    platform::Ref<platform::UIParticle> coinsParticleImage, gemsParticle;
    platform::Ref<platform::GameObject> comingSoon, removeAds, removeAds1;
    // The balance bars over CoinText and gemText; a grant made here punches them.
    platform::Ref<UICurrencyBar> coinBar;
    platform::Ref<GemsCurrencyBar> gemBar;
    platform::Ref<UIRateusPopup> _uIRateusPopup;
    platform::Ref<UITutorialManager> _uITutorialManager;

    // Tuning from the menu data.
    std::int32_t startingCoins = 1000, startingGems = 5;
    int sodaLevels = 10, parkourLevels = 10, beachLevels = 5, valentineLevels = 5;
    std::int32_t freeCoins = 100, freeGems = 5;
    float modeStartDelay = 4.0f;
    std::int32_t unlockEverythingCoins = 3000;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void Play(const std::string& scene);
    void ShowShopPanel();
    void SpinWheel();
    void ShowProfilePanel();
    void ShowSettingPanel();
    void ShowExitPanel();
    void SowDailyReward();
    void ShowOutfitPanel();
    void ComingSoon();
    void ShowRecbanner();
    void HideRecBanner();
    void ShowInterstitialAd(const std::string& name);
    void OpenLink(const std::string& url);
    void WatchVideoAd();
    void WatchVideoAdForGems();
    void GetFreeCoins();
    void GetFreeGems();
    void UpdateCoinsAndGems();
    void UpdateLevelsStatusWinText();
    void UpdateLevelsStatusFailText();
    void IAPPurchasing(std::int64_t coins);
    void ShowAdsIAP();
    void UnlockEverythingIAP();

    // "<index + 1>/<count>", never past count/count.
    static std::string ProgressText(std::int32_t storedIndex, int count);

  private:
    platform::Routine Delay(std::string scene);
    void RemoveAds();
    void PunchCoins();
    void PunchGems();
    void ShowRateUsPopup();
    void StartMenuTutorial();
};
