/*
 * Runs an offer as a chain of early returns, so one call ends in one result: the grant, the popup
 * or a video request. The popup is reached through the holder that registers itself when it wakes,
 * so that holder must have woken before an offer can show anything.
 */
#include "Scripts/RewardedVideoOffer.h"

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "platform/core/Debug.h"

RewardedOfferResult RewardedVideoOffer::Offer(std::string_view placement,
                                              const RewardedAdCompletedCallBackDelegate& grant,
                                              RewardedVideoLog log, bool grantAtOnce) {
    if (grantAtOnce) {
        // A delegate that is no longer alive is skipped, yet the result is still GrantedAtOnce.
        if (grant.IsAlive()) grant();
        return RewardedOfferResult::GrantedAtOnce;
    }
    auto* ads = HybridAdManager::Instance();
    // Checked before the logging, so an offer without a video leaves no watch event.
    if (!ads->IsRewardedReady()) {
        ShowNoVideoPopup();
        return RewardedOfferResult::NoVideo;
    }
    switch (log) {
        case RewardedVideoLog::Standard:
            FirebaseSetup::Instance()->LogEvent("Rewarded_Video_Watched_", "Rewarded_Video_Watched_Key",
                                                placement);
            break;
        case RewardedVideoLog::WithoutUnderscore:
            FirebaseSetup::Instance()->LogEvent("Rewarded_Video_Watched", "Rewarded_Video_Watched_Key",
                                                placement);
            break;
        case RewardedVideoLog::None:
            break;
    }
    // The grant travels with the request and is not called here; VideoRequested does not mean it
    // has happened.
    ads->ShowRewarded(grant);
    return RewardedOfferResult::VideoRequested;
}

void RewardedVideoOffer::ShowNoVideoPopup() {
    auto* holder = RewardedVideoNotAvailable::instance.get();
    if (!holder || !holder->rewardedVideoPanel) {
        // Scene content is missing its popup: say so instead of failing the offer silently.
        platform::Debug::LogWarning(
            "RewardedVideoNotAvailable: no popup to show (no holder or panel in the scenes)");
        return;
    }
    holder->rewardedVideoPanel->SetActive(true);
}
