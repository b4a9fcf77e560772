#pragma once
// Holder of the ads-removed flag. Not saved: every run starts from the scene's value.
#include "Scripts/Singelton.h"

class IAPManager : public Singelton<IAPManager> {
  public:
    bool isAdsRemoved = false;

    bool IsAdsRemoved() const { return isAdsRemoved; }
    void SetIsAdsRemoved(bool value) { isAdsRemoved = value; }
};
