#pragma once
// The spin wheel view's controller: one free spin per install, then a rewarded video per spin; the slice the
// wheel stops on is the prize, taken once on the result panel (plainly, or doubled for another video). Every
// result fills the prize bar, whose three bonus prizes become ready at their fill levels and are taken for a
// video each; the third makes head band 3 owned.
#include <array>
#include <cstdint>
#include <string>

#include "SPin/Engine/SpinWheel.h"
#include "Scripts/Menu/MenuData.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

class WheelManager : public platform::Behaviour {
  public:
    SpinWheel wheel{8};
    platform::Ref<platform::GameObject> spinWheel;

    // The pending result.
    std::int32_t money = 0;
    std::int32_t gems = 0;
    bool isCoin = false;
    bool isGem = false;
    std::int32_t Coins2x = 0;
    std::int32_t gems2x = 0;

    platform::Ref<View> win;
    platform::Ref<platform::Text> winT;
    platform::Ref<platform::Image> rewardImage;
    std::string Coin = "icon_coin";
    std::string Gem = "icon_gem";
    platform::Ref<platform::Button> claimButton;
    platform::Ref<View> claimedPAnel;
    platform::Ref<platform::ParticleSystem> claimParticleCoin;

    platform::Ref<platform::Image> freePrizeBar;
    float fillAmmount = 0;
    platform::Ref<platform::Button> prize1, prize2, prize3;
    std::string ready = "prize_ready";
    std::string notReady = "prize_not_ready";
    bool isPrizeOnce = false, isPrizeOnce2 = false, isPrizeOnce3 = false;
    platform::Ref<platform::UIParticle> prizeParticle1, prizeParticle2;

    platform::Ref<platform::GameObject> freeSpin;
    platform::Ref<platform::Button> adSpinPointBtn;
    platform::Ref<platform::GameObject> newWatchAdButton;
    bool isOnce = false;

    platform::Ref<View> spinPanel;
    platform::Ref<platform::Text> coinText, gemText, mainMenucoinText, mainMenugemText;
    platform::Ref<platform::UIParticle> coinParticle, gemParticle;
    platform::Ref<platform::GameObject> go;

    // Tuning from the menu data.
    std::array<WheelSlice, 8> slices = MenuData().wheelSlices;
    std::array<WheelPrize, 3> prizes = MenuData().wheelPrizes;
    float fillPerSpin = 0.15f;
    std::int32_t freeCoins = 100, freeGems = 5;

    void Start() override;

    void Spin();
    void WatchVideoAd();
    void watchAdButtonSpin();
    void OnSliceResult(int slice);
    void PrizeBarUpdate();
    void ClaimButton();
    void Claim2xReward();
    void DoubleCoins();
    void ClaimPrize1WithAd();
    void ClaimPrize2WithAd();
    void ClaimPrize3WithAd();
    void PrizeButton();
    void PrizeButton2();
    void PrizeButton3();
    void OkWin();
    void ok();
    void ShowInt();
    void WatchVideoAdForCoins();
    void WatchVideoAdForGems();
    void GetFreeCoins();
    void GetFreeGems();
    void UpdateCurrency();
    void MainMenuCurrencyUpdate();
    void CoinParticleoff();
    void ClaimedPAnelClose();

    // A result waits on the result panel, not yet taken.
    bool HasResultToTake() const { return resultPending_; }

  private:
    void StartSpin();
    platform::Routine SpinWhenFree();
    void Pay(int factor);
    void MarkPrize(platform::Button* prize, bool isReady);

    bool resultPending_ = false;
};
