#pragma once
// The AdMob medium rectangle (300 x 250) at adPosition.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobViewAd.h"

class AdMobMRec : public AdMobViewAd {
  public:
    AdMobMRec();
};
