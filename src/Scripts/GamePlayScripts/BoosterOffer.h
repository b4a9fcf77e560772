#pragma once
// What the in-level offers (boosters and ad points) share: they stay only when a video is ready on
// their first frame, listen to their object's TriggerDetection, and on a touch offer the video.
#include <string_view>

#include "1.ZentrikPlugin/Scripts/Managers/RewardedAdCompletedCallBackDelegate.h"
#include "Scripts/RewardedVideoOffer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"

namespace BoosterOffer {

// On the first frame: false (and the object is deactivated) when no video is ready; otherwise the
// touch handler is added to the object's TriggerDetection.
bool Arm(platform::Behaviour& owner, const platform::Action& onTouch);
void Disarm(platform::Behaviour& owner, const platform::Action& onTouch);
// A touch: the no-video popup when none is ready (the offer stays), else the debug line (if any) and
// the video with its grant.
void Offer(std::string_view placement, RewardedVideoLog log, std::string_view debugLine,
           const RewardedAdCompletedCallBackDelegate& grant);

}  // namespace BoosterOffer
