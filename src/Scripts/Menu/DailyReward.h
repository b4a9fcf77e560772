#pragma once
// The daily reward view: seven day slots, one claimable per calendar day. Claiming a slot opens the claimed
// panel, where the player takes the day's coins and gems, or twice as much for a rewarded video.
//
// The stored date is "YYYY-MM-DD" text; an old save's culture text is read once and rewritten, an unreadable
// one counts as a day change (one log line). The day advances from the last claimed slot, so a reload on the
// same day offers nothing twice and skips no day. A claimed reward is kept in the store until it is taken, so
// closing the app in between loses nothing; it is taken exactly once, plain or doubled.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Menu/Reward.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

class DailyReward : public platform::Behaviour {
  public:
    static constexpr int kSlots = 7;
    // The reward claimed but not yet taken.
    static constexpr std::string_view kPendingCoins = "DailyRewardPendingCoins";
    static constexpr std::string_view kPendingGems = "DailyRewardPendingGems";

    std::array<Reward, kSlots> rewards{};
    int currentDay = 0;
    std::array<bool, kSlots> claimedRewards{};
    std::string currentDaySprite = "daily_current";
    std::string otherDaySprite = "daily_other";
    std::vector<platform::Ref<platform::Image>> rewardImages;
    std::vector<platform::Ref<platform::Text>> rewardTexts;
    std::vector<platform::Ref<platform::Button>> claimButtons;
    std::vector<platform::Ref<platform::Image>> tickImages;
    platform::Ref<platform::Text> rewardPopup;
    platform::Ref<View> rewardClaimedPanel;
    platform::Ref<platform::ParticleSystem> claimParticleCoin;
    platform::Ref<platform::UIParticle> coinParticleImage;
    platform::Tween pulse;
    platform::Ref<View> dailyRewardPanel;
    platform::Ref<platform::Button> exitButton;
    platform::Ref<platform::Text> coinText, gemText, mainMenuCoinText, mainMenuGemText;
    platform::Ref<platform::UIParticle> coinsParticleImage, gemsParticle;
    std::int32_t totalCoins = 0, totalGems = 0;
    std::int32_t reward2x = 0, gems2x = 0;
    bool isClaimedOnce = false;
    std::int32_t freeCoins = 100, freeGems = 5;

    void Start() override;

    void LoadProgress();
    void LoadClaimedRewards();
    void ResetClaimedRewards();
    void UpdateUI();
    void ClaimReward(int dayIndex);
    void ShowRewardPopup(std::int32_t coins, std::int32_t gems);
    void ClaimButton();
    void Claim2XReward();
    void GetDoubleCoins();
    void WatchVideoAd();
    void WatchVideoAdForGems();
    void GetFreeCoins();
    void GetFreeGems();
    void ExitDailyReward();
    void DailyRewardPanelDisable();
    void DailyRewardPanelDisableTutorial();
    void CoinParticleoff();
    void UpdateCoinsAndGems();
    void MainMenuCurrencyUpdate();
    void ResetDailyReward();

    // A claimed reward waits on the claimed panel.
    bool HasRewardToTake() const { return !isClaimedOnce && (totalCoins > 0 || totalGems > 0); }

  private:
    void Take(int factor);
    void OnPanelShown();
    void DayChange(int lastClaimed, const std::string& today);
};
