/*
 * Runs the AdMob rewarded ad for both tiers and turns its progress into game events. ShowAd
 * announces the video and hands over to the base class; rewardHandler_, passed to the SDK with the
 * ad, brings the earned reward back to HandleUserEarnedReward, which tells the game.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedAd.h"

#include <charconv>
#include <string>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "platform/core/Debug.h"

namespace admob = platform::sdk::admob;

namespace {
constexpr AdMobFullScreenAd::Format kAdMobRewardedAdFormat{AdMobRewardedAd::TestID, true};
}  // namespace

AdMobRewardedAd::AdMobRewardedAd(const Setup& setup, bool writesRewardLines)
    : AdMobFullScreenAd(kAdMobRewardedAdFormat, setup),
      writesRewardLines_(writesRewardLines),
      rewardHandler_(this, &AdMobRewardedAd::HandleUserEarnedReward) {}

void AdMobRewardedAd::ShowHeldAd() {
    _rewardedAd->Show(rewardHandler_);
}

// Raises no event unless the unit is initialised and holds an ad that can show.
void AdMobRewardedAd::ShowAd() {
    if (!isInit) return;
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) return;
    EventManager::RaiseEvent(AdEvents::RewardedVideoShowing);
    // Readiness drops before the show, because a loaded ad can be shown only once.
    SetAdReady(false);
    ShowHeld();
}

void AdMobRewardedAd::HandleUserEarnedReward(admob::Reward reward) {
    if (writesRewardLines_) platform::Debug::Log("Hi Rewarded Video Completed");
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    if (writesRewardLines_) {
        // to_chars writes no terminator, so the length is end - amount: an amount of 10 gives two
        // characters.
        char amount[32];
        const auto end = std::to_chars(amount, amount + sizeof(amount), reward.Amount).ptr;
        platform::Debug::Log(Compose("Hi Rewarded ad rewarded the user. Type: {0}, amount: {1}.",
                                     {reward.Type, std::string_view(amount, end - amount)}));
    }
}

// A video that fails to open earns nothing, so the game is told it was not completed.
void AdMobRewardedAd::OnBeforeFailedToOpen() {
    EventManager::RaiseEvent(AdEvents::RewardedVideoNotCompletedEvent);
}

void AdMobRewardedAd::RequestLoad(std::string_view adUnitId, const admob::AdRequest& request,
                                  std::uint64_t load) {
    LoadInto(_rewardedAd, adUnitId, request, load);
}
