/*
 * Ties an offer object to a rewarded video in three steps: Arm subscribes the owner's touch
 * handler or deactivates the owner, Offer starts the video on a touch, and Disarm unsubscribes.
 * The functions keep no state of their own, so the owner has to pass Disarm the same handler it
 * gave to Arm.
 */
#include "Scripts/GamePlayScripts/BoosterOffer.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/GamePlayScripts/TriggerDetection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace BoosterOffer {

bool Arm(platform::Behaviour& owner, const platform::Action& onTouch) {
    if (!HybridAdManager::Instance()->IsRewardedReady()) {
        owner.gameObject().SetActive(false);
        return false;
    }
    // An owner without a TriggerDetection gets no handler, yet the result is still true: it
    // reports that a video was ready, not that a touch can arrive.
    if (auto* detection = owner.GetComponent<TriggerDetection>())
        detection->onTriggerEnter.AddListener(onTouch);
    return true;
}

void Disarm(platform::Behaviour& owner, const platform::Action& onTouch) {
    if (auto* detection = owner.GetComponent<TriggerDetection>())
        detection->onTriggerEnter.RemoveListener(onTouch);
}

void Offer(std::string_view placement, RewardedVideoLog log, std::string_view debugLine,
           const RewardedAdCompletedCallBackDelegate& grant) {
    // Asked again because the video that was ready at Arm may have been used since.
    if (!HybridAdManager::Instance()->IsRewardedReady()) {
        RewardedVideoOffer::ShowNoVideoPopup();
        return;
    }
    if (!debugLine.empty()) platform::Debug::Log(std::string(debugLine));
    RewardedVideoOffer::Offer(placement, grant, log);
}

}  // namespace BoosterOffer
