#pragma once
// Low-tier MAX app-open unit. Loads even with ads removed; only its show refuses.
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

class MaxAppOpenLo : public MaxFullScreenAd {
  public:
    MaxAppOpenLo();
};
