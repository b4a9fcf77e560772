#pragma once
// The AdMob banner: an anchored adaptive banner across the full screen width at adPosition.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobViewAd.h"

class AdmobBanner : public AdMobViewAd {
  public:
    AdmobBanner();
};
