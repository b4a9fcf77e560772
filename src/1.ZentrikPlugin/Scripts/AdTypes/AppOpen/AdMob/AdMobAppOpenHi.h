#pragma once
// High-tier AdMob app-open unit; the remote switch can stop its loads.
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenAd.h"

class AdMobAppOpenHi : public AdMobAppOpenAd {
  public:
    static constexpr std::string_view AppOpenMultiAdUnitKey = "Use_AppOpen_MultiAdUnit";

    AdMobAppOpenHi();
};
