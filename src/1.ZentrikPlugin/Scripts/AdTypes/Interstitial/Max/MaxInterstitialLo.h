#pragma once
// Low-tier MAX interstitial unit.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

class MaxInterstitialLo : public MaxFullScreenAd {
  public:
    MaxInterstitialLo();
};
