#pragma once
// High-tier AdMob interstitial unit. Its remote key is spelt "Interstital", unlike the MAX one.
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdMobInterstitialAd.h"

class AdmobInterstitialHi : public AdMobInterstitialAd {
  public:
    static constexpr std::string_view InterstitialMultiAdUnitKey = "Use_Interstital_MultiAdUnit";

    AdmobInterstitialHi();
};
