#pragma once
// The MAX banner at bannerPosition; by default it shows itself as soon as it has loaded.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxViewAd.h"

class MaxBanner : public MaxViewAd {
  public:
    Position bannerPosition = Position::BottomCenter;
    bool selfShowOnLoad = true;

    MaxBanner();

  protected:
    Position ViewPosition() const override { return bannerPosition; }
    bool ShowsOnLoad() const override { return selfShowOnLoad; }
};
