#pragma once
// High-tier AdMob rewarded unit; writes what the user earned.
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedAd.h"

class AdMobRewardedHi : public AdMobRewardedAd {
  public:
    static constexpr std::string_view RewardedMultiAdUnitKey = "Use_Rewarded_MultiAdUnit";

    AdMobRewardedHi();
};
