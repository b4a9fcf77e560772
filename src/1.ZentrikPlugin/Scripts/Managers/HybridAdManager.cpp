/*
 * Brings up AdMob and AppLovin MAX side by side and loads each network's units once that network
 * has answered. Start files the units first, because the loading routines look them up in the
 * maps. AdMob's answer leads to the banner and MREC, MAX's to the interstitial and rewarded units.
 * Neither routine asks a splash unit to load; a splash request does that when it finds one idle
 * and not ready.
 */
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"

#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "platform/core/Debug.h"
#include "platform/sdk/max/MaxSdk.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"

namespace max = platform::sdk::max;

namespace {
using MaxInitHandler = platform::sdk::SdkEvent<const max::SdkConfiguration&>::Handler;
}  // namespace

// --- start-up

void HybridAdManager::Start() {
    SubscribeAppState();
    AssignReferences();
    WC_INVOKE(StartLoadingWithDelay, kStartDelay);
}

void HybridAdManager::StartLoadingWithDelay() {
    // Connectivity is checked once, here. Offline, neither network is started and the short
    // start-up path runs; a later call to InitializeHybridAdManager is then needed to start them.
    const bool connected = InternetChecker::Instance()->IsInternetAvailable();
    if (connected) InitializeHybridAdManager();
    StartCoroutine(LoadNextScene(!connected));
}

void HybridAdManager::OnDestroy() {
    // This override hides the base's clean-up, so it must be called explicitly or the shared
    // subscriptions would stay.
    AdManagerBase::OnDestroy();
    max::MaxSdkCallbacks::OnSdkInitializedEvent -=
        MaxInitHandler(this, &HybridAdManager::OnAppLovinMaxInitialized);
}

// --- initialisation

void HybridAdManager::InitializeHybridAdManager() {
    // Unlike AdMobManager: only once connected, and once only.
    if (!isInit) {
        InitializeAllAds();
        isInit = true;
    }
    InitAdMob();
    InitAppLovinMax();
}

void HybridAdManager::InitAppLovinMax() {
    if (isInitAppLovinMax) return;
    max::MaxSdk::SetTestDeviceAdvertisingIdentifiers(testDeviceAdvertisingIdentifiers);
    if (!maxSdkKey.empty()) max::MaxSdk::SetSdkKey(maxSdkKey);
    // A retry after a failed start must not leave the handler subscribed twice.
    const MaxInitHandler handler(this, &HybridAdManager::OnAppLovinMaxInitialized);
    max::MaxSdkCallbacks::OnSdkInitializedEvent -= handler;
    max::MaxSdkCallbacks::OnSdkInitializedEvent += handler;
    max::MaxSdk::InitializeSdk();
}

void HybridAdManager::OnAppLovinMaxInitialized(const max::SdkConfiguration& configuration) {
    // A failed answer leaves the flag false, so InitializeHybridAdManager can try MAX again. A
    // repeated success is dropped, which keeps the ads from being loaded twice.
    if (!configuration.IsSuccessfullyInitialized || isInitAppLovinMax) return;
    platform::Debug::Log("Ad Manager Init Completed.Now Starting To Load AppLovinMax Ads");
    StartCoroutine(LoadAppLovinMaxAds());
    isInitAppLovinMax = true;
}

// --- loading routines

void HybridAdManager::LoadFiled(AbstractAd* unit, std::string_view what) {
    if (unit) {
        unit->LoadAd();
        return;
    }
    // A missing unit costs a warning, whatever debug says, and the routine goes on to its other
    // units.
    platform::Debug::LogWarning(std::string("HybridAdManager: no ") + std::string(what) +
                                " unit is filed; it is not loaded.");
}

platform::Routine HybridAdManager::LoadAdsAdMobAds() {
    LoadFiled(Filed(BannersDictionary, MediationNetwork::Admob), "Admob Banner");
    LoadFiled(Filed(MRecDictionary, MediationNetwork::Admob), "Admob MREC");
    // This co_await also makes the function a coroutine; without it, the body would have to return
    // a Routine itself.
    co_await platform::NextFrame{};
}

platform::Routine HybridAdManager::LoadAppLovinMaxAds() {
    LoadFiled(Filed(InterstitialDictionary, AdPriority::Hi), "Interstitial Hi");
    LoadFiled(Filed(InterstitialDictionary, AdPriority::Lo), "Interstitial Lo");
    co_await platform::WaitForSeconds{kRewardedAfterInterstitial};
    LoadFiled(Filed(RewardedDictionary, AdPriority::Hi), "Rewarded Hi");
    LoadFiled(Filed(RewardedDictionary, AdPriority::Lo), "Rewarded Lo");
    // The reward listeners are added here and not in LoadAdsAdMobAds, so they depend on MAX having
    // started.
    SubscribeRewardedEvents();
    co_await platform::NextFrame{};
}

// --- banner and MREC: the AdMob units only

void HybridAdManager::HandleBanner(BannerFunctionToExecute function) {
    // A banner of another network may be filed in the same map, but this lookup does not reach it.
    ApplyBannerFunction(Filed(BannersDictionary, MediationNetwork::Admob), function,
                        "No Admob Banner Found In Dictionary ");
}

void HybridAdManager::HandleMRec(BannerFunctionToExecute function) {
    ApplyBannerFunction(Filed(MRecDictionary, MediationNetwork::Admob), function,
                        "No Admob MREC Found In Dictionary ");
}

// --- filing

void HybridAdManager::AssignReferences() {
    // Last to first, keeping a key already filed: the unit nearer the end of allAds wins; banners and
    // MRECs are filed by network.
    for (auto it = allAds.rbegin(); it != allAds.rend(); ++it) {
        AbstractAd* unit = it->get();
        if (!unit || FileByTier(*unit)) continue;
        if (unit->adType == AdType::Banner)
            BannersDictionary.try_emplace(unit->mediationNetwork, unit);
        else if (unit->adType == AdType::MREC)
            MRecDictionary.try_emplace(unit->mediationNetwork, unit);
    }
}

void HybridAdManager::RefreshReferences() {
    // Emptied first, since try_emplace would otherwise keep the banner and MREC units filed
    // earlier.
    BannersDictionary.clear();
    MRecDictionary.clear();
    CollectAllAds();
    AssignReferences();
}
