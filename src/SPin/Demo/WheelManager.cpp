// WheelManager
//   1. first frame and spins
//   2. results and the prize bar
//   3. taking a result, bonus prizes, free currency
#include "SPin/Demo/WheelManager.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "Scripts/RunTimeDataSet.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

using platform::Action;
using platform::PlayerPrefs;
namespace tween = platform::tween;

namespace {
// Child positions under a prize button; reordering the button's children changes what MarkPrize
// switches.
constexpr int kTakenMark = 3;
constexpr int kReadyMark = 4;

// A button with too few children is left as it is: index 4 needs at least five.
void SetChildActive(platform::Button* button, int index, bool active) {
    if (!button || index >= button->transform().childCount()) return;
    button->transform().GetChild(index)->gameObject().SetActive(active);
}
}  // namespace

void WheelManager::Start() {
    if (spinPanel) {
        spinPanel->onShow.AddListener(Action(this, &WheelManager::UpdateCurrency));
        spinPanel->onHide.AddListener(Action(this, &WheelManager::MainMenuCurrencyUpdate));
    }
    if (adSpinPointBtn) adSpinPointBtn->onClick.AddListener(Action(this, &WheelManager::WatchVideoAd));
    if (claimButton) claimButton->onClick.AddListener(Action(this, &WheelManager::ClaimButton));
    if (claimedPAnel) claimedPAnel->onHide.AddListener(Action(this, &WheelManager::CoinParticleoff));
    UpdateCurrency();
    // A non-zero value means the free spin has been used. PrizeBarUpdate writes it when a result
    // arrives, not when the spin starts, so a spin cut off before its result does not use up the
    // free one.
    if (PlayerPrefs::GetInt(PrefKeys::freeSpin, 0) != 0) {
        if (freeSpin) freeSpin->SetActive(false);
        if (newWatchAdButton) newWatchAdButton->SetActive(true);
        if (adSpinPointBtn) adSpinPointBtn->gameObject().SetActive(false);
    } else if (freeSpin) {
        freeSpin->SetActive(true);
    }
    // Run ends at once without an owner, so it must be set before the first spin. The callback is
    // the way each result gets back to this class.
    wheel.go = spinWheel;
    wheel.owner = this;
    wheel.AddCallback(platform::Delegate<void(int)>(this, &WheelManager::OnSliceResult));
    if (freePrizeBar) freePrizeBar->SetFillAmount(fillAmmount);
}

// Entry for the free spin. isOnce is not cleared in this class, so this path starts one spin at
// most, while video spins call StartSpin without checking it.
void WheelManager::Spin() {
    if (isOnce || wheel.isSpinning()) return;
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::SpinWheelStartButtonPress);
    if (auto* audio = AudioManager::instance.get()) audio->RewardPointerSound();
    isOnce = true;
    StartSpin();
}

void WheelManager::WatchVideoAd() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::SpinWheelStartButtonPress);
    // No video for a spin that could not start: the wheel is still turning.
    if (wheel.isSpinning()) return;
    RewardedVideoOffer::Offer("Spin_Wheel", Action(this, &WheelManager::watchAdButtonSpin),
                              RewardedVideoLog::None);
}

void WheelManager::watchAdButtonSpin() {
    // Paid for: if a spin started meanwhile, this one follows it rather than being lost.
    if (wheel.isSpinning()) {
        StartCoroutine(SpinWhenFree());
        return;
    }
    StartSpin();
}

// The wheel drops its spinning flag and reports its slice in the same step, so the earlier result
// has reached OnSliceResult before the queued spin begins.
platform::Routine WheelManager::SpinWhenFree() {
    co_await platform::WaitWhile{[this] { return wheel.isSpinning(); }};
    StartSpin();
}

void WheelManager::StartSpin() {
    StartCoroutine(wheel.StartNewRun());
}

// Stores the result without adding it to the balance; Pay does that once the player takes it.
// Slices count from 1, so slice 3 reads slices[2], and a number outside the table changes nothing.
void WheelManager::OnSliceResult(int slice) {
    if (slice < 1 || slice > static_cast<int>(slices.size())) return;
    const WheelSlice& result = slices[slice - 1];
    if (result.isGem) {
        gems = result.amount;
        isGem = true;
        isCoin = false;
        if (rewardImage) rewardImage->sprite = Gem;
    } else {
        money = result.amount;
        PlayerPrefs::SetInt(PrefKeys::money, money);
        isCoin = true;
        isGem = false;
        if (rewardImage) rewardImage->sprite = Coin;
    }
    // Opens the gate that ClaimButton, Claim2xReward and DoubleCoins check, and that Pay closes.
    resultPending_ = true;
    if (winT) winT->SetText(std::to_string(result.amount));
    // Raised before PrizeBarUpdate, which compares the new level with the prize thresholds. At the
    // default step two results bring an empty bar to 0.30.
    fillAmmount += fillPerSpin;
    PrizeBarUpdate();
    if (auto* view = win.get()) {
        view->Show(0);
        if (view->cg) {
            // A fade still running from an earlier result would keep driving the alpha, so it is
            // stopped before the restart from 0.
            tween::Kill(*view->cg);
            view->cg->SetAlpha(0);
            tween::DOFade(*view->cg, 1.0f, 0.25f).SetEase(platform::Ease::Linear);
        }
    }
    if (claimParticleCoin) claimParticleCoin->Play();
}

// Runs for every accepted result, free or paid for, and switches the view from the free spin to
// video spins.
void WheelManager::PrizeBarUpdate() {
    if (freeSpin) freeSpin->SetActive(false);
    if (adSpinPointBtn) adSpinPointBtn->gameObject().SetActive(false);
    if (newWatchAdButton) newWatchAdButton->SetActive(true);
    PlayerPrefs::SetInt(PrefKeys::freeSpin, 1);
    // Only the picture takes a second to fill. The checks below use the new level at once, and
    // since they are independent, one result can make several prizes ready.
    if (freePrizeBar) tween::DOFillAmount(*freePrizeBar, fillAmmount, 1.0f).SetEase(platform::Ease::Linear);
    // A small tolerance: seven steps of 0.15 add up to a hair under 1.05 in floats, and 0.1 * 5 to 0.5.
    constexpr float kEpsilon = 1e-4f;
    if (fillAmmount + kEpsilon >= prizes[0].readyAt) {
        MarkPrize(prize1.get(), true);
        isPrizeOnce = true;
    }
    if (fillAmmount + kEpsilon >= prizes[1].readyAt) {
        MarkPrize(prize2.get(), true);
        isPrizeOnce2 = true;
    }
    if (fillAmmount + kEpsilon >= prizes[2].readyAt) {
        MarkPrize(prize3.get(), true);
        isPrizeOnce3 = true;
    }
}

// True marks a prize as ready; false is passed when it has just been taken, which swaps the ready
// mark for the taken one.
void WheelManager::MarkPrize(platform::Button* prize, bool isReady) {
    if (!prize) return;
    if (auto* image = prize->GetComponent<platform::Image>()) image->sprite = isReady ? ready : notReady;
    SetChildActive(prize, kReadyMark, isReady);
    if (!isReady) SetChildActive(prize, kTakenMark, true);
}

// The tutorial hears of the press even when no result is waiting; payment needs a pending one.
void WheelManager::ClaimButton() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::SpinWheelClaimButtonPress);
    if (!resultPending_) return;
    Pay(1);
}

void WheelManager::Claim2xReward() {
    if (!resultPending_) return;  // nothing left to double
    RewardedVideoOffer::Offer("Spin_Wheel_Double", Action(this, &WheelManager::DoubleCoins),
                              RewardedVideoLog::None);
}

void WheelManager::DoubleCoins() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::SpinWheelClaimButtonPress);
    if (!resultPending_) return;  // taken plainly while the video played
    // A plain int sum could overflow here. The payout itself does not use these fields: Pay
    // multiplies money and gems on its own.
    if (isCoin) Coins2x = Currency::SaturatingAdd(money, money);
    if (isGem) gems2x = Currency::SaturatingAdd(gems, gems);
    Pay(2);
}

// Shared end of the plain and doubled claims. The pending flag falls first, so a second claim for
// the same result finds nothing to take.
void WheelManager::Pay(int factor) {
    resultPending_ = false;
    if (isCoin) {
        if (coinParticle) coinParticle->Play();
        // Widened before multiplying: 1,500,000,000 times 2 is 3,000,000,000, which does not fit
        // in 32 bits.
        Currency::AddCoins(static_cast<std::int64_t>(money) * factor);
    }
    if (isGem) {
        if (gemParticle) gemParticle->Play();
        Currency::AddGems(static_cast<std::int64_t>(gems) * factor);
    }
    money = 0;
    PlayerPrefs::SetInt(PrefKeys::money, 0);
    isCoin = isGem = false;
    // Must follow the additions above, since the labels are read back from the stored balances.
    UpdateCurrency();
    if (win) win->Hide(0);
    if (claimedPAnel) claimedPAnel->Show(0);
    WC_INVOKE(ClaimedPAnelClose, 3.0f);
}

// The three prize claims share one pattern: no video is offered unless the prize is ready, and the
// matching PrizeButton method pays as the video's reward callback.
void WheelManager::ClaimPrize1WithAd() {
    if (!isPrizeOnce) return;
    RewardedVideoOffer::Offer("Spin_Wheel_Prize_1", Action(this, &WheelManager::PrizeButton),
                              RewardedVideoLog::None);
}

void WheelManager::ClaimPrize2WithAd() {
    if (!isPrizeOnce2) return;
    RewardedVideoOffer::Offer("Spin_Wheel_Prize_2", Action(this, &WheelManager::PrizeButton2),
                              RewardedVideoLog::None);
}

void WheelManager::ClaimPrize3WithAd() {
    if (!isPrizeOnce3) return;
    RewardedVideoOffer::Offer("Spin_Wheel_Prize_3", Action(this, &WheelManager::PrizeButton3),
                              RewardedVideoLog::None);
}

// Readiness is checked again because the prize may have been taken while the video played.
// Clearing the flag before paying makes a repeated callback harmless.
void WheelManager::PrizeButton() {
    if (!isPrizeOnce) return;
    isPrizeOnce = false;
    MarkPrize(prize1.get(), false);
    Currency::AddCoins(prizes[0].coins);
    if (prizeParticle1) prizeParticle1->Play();
    UpdateCurrency();
}

void WheelManager::PrizeButton2() {
    if (!isPrizeOnce2) return;
    isPrizeOnce2 = false;
    MarkPrize(prize2.get(), false);
    Currency::AddCoins(prizes[1].coins);
    if (prizeParticle2) prizeParticle2->Play();
    UpdateCurrency();
}

void WheelManager::PrizeButton3() {
    if (!isPrizeOnce3) return;
    isPrizeOnce3 = false;
    MarkPrize(prize3.get(), false);
    // A band index of zero or more grants that band; a negative one turns the prize into coins.
    if (prizes[2].band >= 0) {
        // The band shop's ownership: a remaining gem price of 0. The old key is kept for saves that read it.
        PlayerPrefs::SetInt(PrefKeys::gem(prizes[2].band), 0);
        PlayerPrefs::SetInt(PrefKeys::headBandsWheelPrize(), 0);
    } else {
        Currency::AddCoins(prizes[2].coins);
    }
    UpdateCurrency();
}

// Only hides the panel: the result is neither paid nor dropped, so HasResultToTake stays true.
void WheelManager::OkWin() {
    if (win) win->Hide(0);
}

void WheelManager::ok() {
    if (go) go->SetActive(false);
}

void WheelManager::ShowInt() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::SpinWheelCloseButtonPress);
    if (RunTimeDataSet::Instance()->Show_Ads_On_Main_Menu) HybridAdManager::Instance()->ShowInterstitial();
}

void WheelManager::WatchVideoAdForCoins() {
    RewardedVideoOffer::Offer("Spin_Wheel_Free_Coins", Action(this, &WheelManager::GetFreeCoins),
                              RewardedVideoLog::None);
}

void WheelManager::WatchVideoAdForGems() {
    RewardedVideoOffer::Offer("Spin_Wheel_Free_Gems", Action(this, &WheelManager::GetFreeGems),
                              RewardedVideoLog::None);
}

// Independent of the wheel: a result waiting on the panel keeps its amount and its pending state.
void WheelManager::GetFreeCoins() {
    Currency::AddCoins(freeCoins);
    if (coinParticle) coinParticle->Play();
    UpdateCurrency();
}

void WheelManager::GetFreeGems() {
    Currency::AddGems(freeGems);
    if (gemParticle) gemParticle->Play();
    UpdateCurrency();
}

// Also bound to the panel's onShow, so balances changed elsewhere are correct when it opens.
void WheelManager::UpdateCurrency() {
    if (coinText) coinText->SetText(std::to_string(Currency::Coins()));
    if (gemText) gemText->SetText(std::to_string(Currency::Gems()));
}

// Bound to the spin panel's onHide; the main menu labels keep their old numbers while the panel is
// open.
void WheelManager::MainMenuCurrencyUpdate() {
    if (mainMenucoinText) mainMenucoinText->SetText(std::to_string(Currency::Coins()));
    if (mainMenugemText) mainMenugemText->SetText(std::to_string(Currency::Gems()));
}

// Stops the effect that OnSliceResult started, once the claimed panel hides.
void WheelManager::CoinParticleoff() {
    if (claimParticleCoin) claimParticleCoin->Stop();
}

// Pay schedules this three seconds after showing the panel.
void WheelManager::ClaimedPAnelClose() {
    if (claimedPAnel) claimedPAnel->Hide(0);
}
