#pragma once
// The ads-removed purchase: saved under "ShowAds" (1 = removed) and mirrored into the plugin's flag, which
// itself is not saved. Restore runs at start-up, before the splash asks for its banner.
class IAPManager;

class AdsRemoval {
  public:
    static bool IsSaved();
    // Sets the plugin's flag when the purchase is saved; never clears it.
    static void Restore(IAPManager& iap);
};
