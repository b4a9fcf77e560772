/*
 * Reads the saved purchase as an integer preference and copies it one way, into the plugin.
 */
#include "Scripts/AdsRemoval.h"

#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "Scripts/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

bool AdsRemoval::IsSaved() {
    // A missing key reads as 0, which counts as not purchased.
    return platform::PlayerPrefs::GetInt(PrefKeys::ShowAds, 0) == 1;
}

void AdsRemoval::Restore(IAPManager& iap) {
    if (IsSaved()) iap.SetIsAdsRemoved(true);
}
