#pragma once
// High-tier MAX rewarded unit: a reward for one of its ids reaches the game as RewardedVideoCompletedEvent.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

class MaxRewardedHi : public MaxFullScreenAd {
  public:
    static constexpr std::string_view RewardedMultiAdUnitKey = "Use_Rewarded_MultiAdUnit";

    MaxRewardedHi();
};
