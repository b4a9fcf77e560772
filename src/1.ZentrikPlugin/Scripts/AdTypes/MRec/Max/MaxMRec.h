#pragma once
// The MAX medium rectangle at adViewPosition. It never shows itself: a manager calls ShowAd.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxViewAd.h"

class MaxMRec : public MaxViewAd {
  public:
    Position adViewPosition = Position::TopCenter;

    MaxMRec();

  protected:
    Position ViewPosition() const override { return adViewPosition; }
};
