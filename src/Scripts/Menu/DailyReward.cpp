// DailyReward
//   1. first frame, bindings, the day change
//   2. slots and claims
//   3. taking the reward (plain or doubled), free currency, closing
#include "Scripts/Menu/DailyReward.h"

#include <fmt/format.h>

#include <algorithm>

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "Scripts/RunTimeDataSet.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Calendar.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

using platform::Action;
using platform::PlayerPrefs;
namespace tween = platform::tween;

namespace {
// Maps any stored number to 0..6 so it can index claimedRewards. The remainder of a negative
// number is negative in C++, hence the added kSlots: -1 gives 6, and 9 gives 2.
int NormalizedSlot(int stored) {
    return ((stored % DailyReward::kSlots) + DailyReward::kSlots) % DailyReward::kSlots;
}
}  // namespace

void DailyReward::Start() {
    UpdateCoinsAndGems();
    if (dailyRewardPanel) {
        dailyRewardPanel->onShow.AddListener(Action(this, &DailyReward::OnPanelShown));
        dailyRewardPanel->onHide.AddListener(Action(this, &DailyReward::MainMenuCurrencyUpdate));
    }
    if (exitButton) exitButton->onClick.AddListener(Action(this, &DailyReward::ExitDailyReward));
    if (rewardClaimedPanel)
        rewardClaimedPanel->onHide.AddListener(Action(this, &DailyReward::CoinParticleoff));
    // A reward claimed in an earlier run and never taken waits for the player again.
    if (PlayerPrefs::HasKey(kPendingCoins) || PlayerPrefs::HasKey(kPendingGems)) {
        // The two keys are read separately, so a missing or negative one counts as 0 and the other
        // amount survives.
        totalCoins = std::max(PlayerPrefs::GetInt(kPendingCoins, 0), 0);
        totalGems = std::max(PlayerPrefs::GetInt(kPendingGems, 0), 0);
        isClaimedOnce = false;
    }
    // Must run before UpdateUI, which draws from currentDay and claimedRewards.
    LoadProgress();
    UpdateUI();
}

// Picks today's slot from the stored date and the last claimed slot. No date starts at slot 0, a
// readable date less than a day old restores the saved ticks, and anything else goes through
// DayChange.
void DailyReward::LoadProgress() {
    const std::string today = platform::Calendar::Today().ToIsoString();
    const bool hasLastClaimed = PlayerPrefs::HasKey(PrefKeys::CurrentDay);
    // -1 stands for no claim so far, which makes the (lastClaimed + 1) % kSlots used below come
    // out as slot 0.
    const int lastClaimed =
        hasLastClaimed ? NormalizedSlot(PlayerPrefs::GetInt(PrefKeys::CurrentDay, 0)) : -1;
    if (!PlayerPrefs::HasKey(PrefKeys::LastRewardDate)) {
        currentDay = 0;
        PlayerPrefs::SetString(PrefKeys::LastRewardDate, today);
        ResetClaimedRewards();
        return;
    }
    const std::string stored = PlayerPrefs::GetString(PrefKeys::LastRewardDate, "");
    std::optional<platform::Date> last = platform::Date::ParseIso(stored);
    if (!last) {
        last = platform::Date::ParseCultureText(stored);
        if (!last) {
            platform::Debug::LogWarning(fmt::format(
                "DailyReward: the stored LastRewardDate \"{}\" cannot be read; counted as a day change",
                stored));
            DayChange(lastClaimed, today);
            return;
        }
        // An old save wrote the date in the device's culture; from now on it is the same on every device.
        PlayerPrefs::SetString(PrefKeys::LastRewardDate, last->ToIsoString());
        platform::Debug::Log(fmt::format("DailyReward: LastRewardDate \"{}\" rewritten as \"{}\"", stored,
                                         last->ToIsoString()));
    }
    // A stored date later than today, as after the clock was set back, gives a negative difference
    // and counts as the same day, so it opens no new slot.
    if (platform::Calendar::Today().DaysSince(*last) < 1) {
        // The ticks must be loaded before the slot is chosen. With slot 2 claimed last, a set tick
        // keeps currentDay at 2 and a clear one gives 3.
        LoadClaimedRewards();
        // Today's slot is the last claimed one once it is ticked, else the one after it.
        currentDay =
            lastClaimed >= 0 && claimedRewards[lastClaimed] ? lastClaimed : (lastClaimed + 1) % kSlots;
        return;
    }
    DayChange(lastClaimed, today);
}

// Days away don't matter: after slot 2 comes slot 3 whether one day or ten have passed, and slot 6
// wraps to 0. PrefKeys::CurrentDay isn't written here but on a claim, so a day without a claim
// offers the same slot again tomorrow.
void DailyReward::DayChange(int lastClaimed, const std::string& today) {
    currentDay = (lastClaimed + 1) % kSlots;
    PlayerPrefs::SetString(PrefKeys::LastRewardDate, today);
    ResetClaimedRewards();
}

void DailyReward::ResetClaimedRewards() {
    for (int i = 0; i < kSlots; ++i) {
        claimedRewards[i] = false;
        PlayerPrefs::SetInt(PrefKeys::ClaimedReward(i), 0);
    }
    // Also saves the new date, which the callers in the day change and first run set just before.
    PlayerPrefs::Save();
}

// Only a stored 1 counts as claimed; a missing key reads as unclaimed.
void DailyReward::LoadClaimedRewards() {
    for (int i = 0; i < kSlots; ++i)
        claimedRewards[i] = PlayerPrefs::GetInt(PrefKeys::ClaimedReward(i), 0) == 1;
}

void DailyReward::UpdateUI() {
    // Only one slot pulses; a pulse left running could never be stopped again.
    pulse.Kill(false);
    // The shortest list sets the limit, so a view with seven images but five buttons updates five
    // slots. As rewards holds kSlots entries, j also stays inside claimedRewards.
    const std::size_t slots = std::min(
        {rewardImages.size(), rewardTexts.size(), claimButtons.size(), tickImages.size(), rewards.size()});
    for (std::size_t j = 0; j < slots; ++j) {
        const int day = static_cast<int>(j);
        if (auto* label = rewardTexts[j].get()) label->SetText(" +" + std::to_string(rewards[j].coins));
        if (auto* image = rewardImages[j].get()) {
            if (day == currentDay && !claimedRewards[j]) {
                // The loop count of -1 repeats without end, so the handle is kept in pulse for the
                // next Kill.
                pulse = tween::DOScale(image->transform(), 1.1f, 0.5f).SetLoops(-1, platform::LoopType::Yoyo);
                image->sprite = currentDaySprite;
            } else {
                image->sprite = otherDaySprite;
            }
        }
        if (auto* button = claimButtons[j].get()) {
            // UpdateUI runs again after each claim, and without the removal one click would call
            // ClaimReward once per earlier refresh.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(Action([this, day] { ClaimReward(day); }, this));
        }
        if (auto* tick = tickImages[j].get()) tick->gameObject().SetActive(claimedRewards[j]);
    }
}

// The tutorial event goes out before the checks, so a press on a refused slot still advances
// whatever listens to it. Past the checks, the amounts are moved to the pending totals, not to the
// balance; Take pays them out.
void DailyReward::ClaimReward(int dayIndex) {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::DailyRewardGetButtonPress);
    if (dayIndex != currentDay || dayIndex < 0 || dayIndex >= static_cast<int>(rewards.size()) ||
        claimedRewards[dayIndex])
        return;
    const Reward reward = rewards[dayIndex];
    platform::Debug::Log(
        fmt::format("Claimed Day {} Reward: {} coins, {} gems", dayIndex + 1, reward.coins, reward.gems));
    if (dayIndex < static_cast<int>(rewardImages.size()))
        if (auto* image = rewardImages[dayIndex].get()) image->sprite = otherDaySprite;
    // A reward still waiting from an earlier claim is kept and taken together with this one.
    if (isClaimedOnce) totalCoins = totalGems = 0;
    isClaimedOnce = false;
    // With 100 coins still waiting and 50 from this slot, the panel offers 150.
    totalCoins = Currency::SaturatingAdd(totalCoins, reward.coins);
    totalGems = Currency::SaturatingAdd(totalGems, reward.gems);
    claimedRewards[dayIndex] = true;
    PlayerPrefs::SetInt(PrefKeys::ClaimedReward(dayIndex), 1);
    PlayerPrefs::SetInt(PrefKeys::CurrentDay, currentDay);
    PlayerPrefs::SetInt(kPendingCoins, totalCoins);
    PlayerPrefs::SetInt(kPendingGems, totalGems);
    // The tick, the slot and the pending amounts are saved together before the panel opens, so a
    // ticked slot has its reward on record.
    PlayerPrefs::Save();
    ShowRewardPopup(totalCoins, totalGems);
    pulse.Kill(false);
    UpdateUI();
}

void DailyReward::ShowRewardPopup(std::int32_t coins, std::int32_t gems) {
    if (rewardPopup) rewardPopup->SetText("+" + std::to_string(coins));
    if (auto* panel = rewardClaimedPanel.get()) {
        panel->gameObject().SetActive(true);  // the last take switched it off
        // Take schedules this call 3 seconds ahead; left pending, it would switch off the panel
        // just opened here.
        CancelInvoke("DailyRewardPanelDisable");
        panel->Show(0);
        if (panel->cg) {
            // An older fade still running would keep writing the alpha and fight the new one.
            tween::Kill(*panel->cg);
            panel->cg->SetAlpha(0);
            tween::DOFade(*panel->cg, 1.0f, 0.25f).SetEase(platform::Ease::Linear);
        }
    }
    if (claimParticleCoin) claimParticleCoin->Play();
    if (rewardPopup) rewardPopup->gameObject().SetActive(true);
}

void DailyReward::ClaimButton() {
    if (!HasRewardToTake()) return;
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::DailyRewardClaimButtonPress);
    Take(1);
}

void DailyReward::Claim2XReward() {
    // Nothing waits (not claimed, or already taken): no video is offered for nothing.
    if (!HasRewardToTake()) return;
    RewardedVideoOffer::Offer("On_Double_Coins_from_Daily_REWARD",
                              Action(this, &DailyReward::GetDoubleCoins));
}

void DailyReward::GetDoubleCoins() {
    // Both claim buttons stay usable during the offer, so the check made in Claim2XReward may no
    // longer hold.
    if (!HasRewardToTake()) return;  // taken plainly while the video played
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::DailyRewardClaimButtonPress);
    reward2x = Currency::SaturatingAdd(totalCoins, totalCoins);
    gems2x = Currency::SaturatingAdd(totalGems, totalGems);
    Take(2);
}

void DailyReward::Take(int factor) {
    // Makes HasRewardToTake false, so a second press or a late video callback pays nothing. The
    // totals keep their values until the next ClaimReward clears them.
    isClaimedOnce = true;
    // Widened before multiplying: 1500000000 doubled is 3000000000, which doesn't fit 32 bits.
    // AddCoins then saturates the result.
    Currency::AddCoins(static_cast<std::int64_t>(totalCoins) * factor);
    Currency::AddGems(static_cast<std::int64_t>(totalGems) * factor);
    PlayerPrefs::DeleteKey(kPendingCoins);
    PlayerPrefs::DeleteKey(kPendingGems);
    // One Save covers the raised balances and the removed pending keys, so the next Start doesn't
    // offer this reward again.
    PlayerPrefs::Save();
    if (coinParticleImage) coinParticleImage->Play();
    UpdateCoinsAndGems();
    WC_INVOKE(DailyRewardPanelDisable, 3.0f);
}

void DailyReward::WatchVideoAd() {
    RewardedVideoOffer::Offer("On_Free_Coins_from_Plus_button_from_Daily_REWARD",
                              Action(this, &DailyReward::GetFreeCoins));
}

void DailyReward::WatchVideoAdForGems() {
    RewardedVideoOffer::Offer("On_Free_Gems_from_Plus_button_from_Daily_REWARD",
                              Action(this, &DailyReward::GetFreeGems));
}

// Paid straight into the balance, apart from the pending reward, so it works whether or not a slot
// was claimed.
void DailyReward::GetFreeCoins() {
    Currency::AddCoins(freeCoins);
    if (coinsParticleImage) coinsParticleImage->Play();
    UpdateCoinsAndGems();
}

void DailyReward::GetFreeGems() {
    Currency::AddGems(freeGems);
    if (gemsParticle) gemsParticle->Play();
    UpdateCoinsAndGems();
}

void DailyReward::ExitDailyReward() {
    if (RunTimeDataSet::Instance()->Show_Ads_On_Main_Menu) HybridAdManager::Instance()->ShowInterstitial();
    if (dailyRewardPanel) dailyRewardPanel->Hide(0);
}

void DailyReward::DailyRewardPanelDisable() {
    if (rewardClaimedPanel) rewardClaimedPanel->gameObject().SetActive(false);
}

void DailyReward::DailyRewardPanelDisableTutorial() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::DailyRewardCloseButtonPress);
}

void DailyReward::CoinParticleoff() {
    if (claimParticleCoin) claimParticleCoin->Stop();
}

void DailyReward::UpdateCoinsAndGems() {
    if (coinText) coinText->SetText(std::to_string(Currency::Coins()));
    if (gemText) gemText->SetText(std::to_string(Currency::Gems()));
}

void DailyReward::MainMenuCurrencyUpdate() {
    if (mainMenuCoinText) mainMenuCoinText->SetText(std::to_string(Currency::Coins()));
    if (mainMenuGemText) mainMenuGemText->SetText(std::to_string(Currency::Gems()));
}

void DailyReward::OnPanelShown() {
    UpdateCoinsAndGems();
    // Reopens the claimed panel for a reward left from an earlier run or closed without taking it.
    // blocksRaycasts serves as the sign that the panel is already up, in which case its fade and
    // particles don't restart.
    if (HasRewardToTake() && rewardClaimedPanel && rewardClaimedPanel->cg &&
        !rewardClaimedPanel->cg->blocksRaycasts)
        ShowRewardPopup(totalCoins, totalGems);
}

// Without a stored date the next LoadProgress behaves like a first run. Balances and a pending
// reward are left alone.
void DailyReward::ResetDailyReward() {
    PlayerPrefs::DeleteKey(PrefKeys::LastRewardDate);
    PlayerPrefs::DeleteKey(PrefKeys::CurrentDay);
    for (int i = 0; i < kSlots; ++i) PlayerPrefs::DeleteKey(PrefKeys::ClaimedReward(i));
    platform::Debug::Log("Daily reward progress reset.");
    currentDay = 0;
    ResetClaimedRewards();
    UpdateUI();
}
