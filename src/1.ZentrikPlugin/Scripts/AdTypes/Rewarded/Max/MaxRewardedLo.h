#pragma once
// Low-tier MAX rewarded unit: a reward for one of its ids reaches the game as RewardedVideoCompletedEvent.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

class MaxRewardedLo : public MaxFullScreenAd {
  public:
    MaxRewardedLo();
};
