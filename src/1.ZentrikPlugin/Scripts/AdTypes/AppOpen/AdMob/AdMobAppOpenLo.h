#pragma once
// Low-tier AdMob app-open unit. Its show does not wait for initialisation, only for a loaded ad.
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenAd.h"

class AdMobAppOpenLo : public AdMobAppOpenAd {
  public:
    AdMobAppOpenLo();
};
