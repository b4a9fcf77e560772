#include "Scripts/AdsRemoval.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "Scripts/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

bool AdsRemoval::IsSaved() {
    return platform::PlayerPrefs::GetInt(PrefKeys::ShowAds, 0) == 1;
}

void AdsRemoval::Restore(IAPManager& iap) {
    if (IsSaved()) iap.SetIsAdsRemoved(true);
}

void AdsRemoval::Remove() {
    platform::PlayerPrefs::SetInt(PrefKeys::ShowAds, 1);
    IAPManager::Instance()->SetIsAdsRemoved(true);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Destroy);
    HybridAdManager::Instance()->HandleBanner(BannerFunctionToExecute::Destroy);
}
