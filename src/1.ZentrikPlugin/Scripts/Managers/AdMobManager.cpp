#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"

#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"

// --- start-up

void AdMobManager::Start() {
    SubscribeAppState();
    // Unlike the hybrid manager: at once, unguarded, and offline too.
    InitializeAllAds();
    AssignReferences();
    WC_INVOKE(StartLoadingWithDelay, kStartDelay);
}

void AdMobManager::StartLoadingWithDelay() {
    const bool connected = InternetChecker::Instance()->IsInternetAvailable();
    if (connected) InitAdMob();
    StartCoroutine(LoadNextScene(!connected));
}

platform::Routine AdMobManager::LoadAdsAdMobAds() {
    for (const Unit& unit : allAds)
        if (AbstractAd* ad = unit.get()) ad->LoadAd();
    SubscribeRewardedEvents();
    co_await platform::NextFrame{};
}

// --- banner and MREC: whatever unit was filed, of either network

void AdMobManager::HandleBanner(BannerFunctionToExecute function) {
    ApplyBannerFunction(bannerAd.get(), function, "No Banner Unit Found ");
}

void AdMobManager::HandleMRec(BannerFunctionToExecute function) {
    ApplyBannerFunction(mRecAd.get(), function, "No MREC Unit Found ");
}

// --- filing

void AdMobManager::AssignReferences() {
    // First to last, keeping a key already filed: the earliest unit of a kind and tier wins; the last banner
    // and the last MREC win, whatever their network.
    for (const Unit& ref : allAds) {
        AbstractAd* unit = ref.get();
        if (!unit || FileByTier(*unit)) continue;
        if (unit->adType == AdType::Banner)
            bannerAd = unit;
        else if (unit->adType == AdType::MREC)
            mRecAd = unit;
    }
}

void AdMobManager::RefreshReferences() {
    CollectAllAds();
    AssignReferences();
}
