#pragma once
// Low-tier AdMob rewarded unit.
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedAd.h"

class AdMobRewardedLo : public AdMobRewardedAd {
  public:
    AdMobRewardedLo();
};
