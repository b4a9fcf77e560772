#pragma once
// The one way every paid feature offers a rewarded video:
//   1. a grant allowed at once (the tutorial level's free grant) runs without video or analytics;
//   2. no video ready: the shared no-video popup opens and nothing else happens;
//   3. otherwise the watch is logged for the placement, then the video is requested with the grant as its
//      callback, so the grant happens only once the player earned the reward.
#include <string_view>

#include "1.ZentrikPlugin/Scripts/Managers/RewardedAdCompletedCallBackDelegate.h"

enum class RewardedVideoLog {
    Standard,           // "Rewarded_Video_Watched_" with the placement as "Rewarded_Video_Watched_Key"
    WithoutUnderscore,  // "Rewarded_Video_Watched" with the same parameter
    None,               // placements that log nothing
};

enum class RewardedOfferResult { GrantedAtOnce, NoVideo, VideoRequested };

class RewardedVideoOffer {
  public:
    static RewardedOfferResult Offer(std::string_view placement,
                                     const RewardedAdCompletedCallBackDelegate& grant,
                                     RewardedVideoLog log = RewardedVideoLog::Standard,
                                     bool grantAtOnce = false);
    // Step 2 alone: make the shared no-video popup active.
    static void ShowNoVideoPopup();
};
