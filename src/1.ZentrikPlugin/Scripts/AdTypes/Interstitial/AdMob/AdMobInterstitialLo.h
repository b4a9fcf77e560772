/*
 * Adds only a constructor; loading and showing come from the AdMob base classes.
 */
#pragma once
// Low-tier AdMob interstitial unit.
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdMobInterstitialAd.h"

class AdMobInterstitialLo : public AdMobInterstitialAd {
  public:
    AdMobInterstitialLo();
};
