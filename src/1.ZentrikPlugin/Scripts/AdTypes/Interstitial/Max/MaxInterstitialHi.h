#pragma once
// High-tier MAX interstitial unit; the remote switch can stop its loads.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

class MaxInterstitialHi : public MaxFullScreenAd {
  public:
    static constexpr std::string_view InterstitialMultiAdUnitKey = "Use_Interstitial_MultiAdUnit";

    MaxInterstitialHi();
};
