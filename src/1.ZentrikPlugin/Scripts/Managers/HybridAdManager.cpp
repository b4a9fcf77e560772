#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"

#include <utility>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdTierShow.h"
#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "platform/core/Debug.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/max/MaxSdk.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"

namespace admob = platform::sdk::admob;
namespace max = platform::sdk::max;

namespace {

using AppStateHandler = platform::sdk::SdkEvent<admob::AppState>::Handler;
using MaxInitHandler = platform::sdk::SdkEvent<const max::SdkConfiguration&>::Handler;
using CompletedHandler = platform::Delegate<void(RewardedVideoCompletedEvent&)>;
using NotCompletedHandler = platform::Delegate<void(RewardedVideoNotCompletedEvent&)>;

template <class Key>
AbstractAd* Filed(const std::map<Key, HybridAdManager::Unit>& map, Key key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// --- start-up

void HybridAdManager::Start() {
    admob::AppStateEventNotifier::AppStateChanged +=
        AppStateHandler(this, &HybridAdManager::OnAppStateChanged);
    appStateSubscribed_ = true;
    AssignReferences();
    WC_INVOKE(StartLoadingWithDelay, kStartDelay);
}

void HybridAdManager::StartLoadingWithDelay() {
    const bool connected = InternetChecker::Instance()->IsInternetAvailable();
    if (connected) InitializeHybridAdManager();
    StartCoroutine(LoadNextScene(!connected));
}

platform::Routine HybridAdManager::LoadNextScene(bool byPassLoadingTime) {
    if (byPassLoadingTime) {
        co_await platform::WaitForSeconds{kOfflineWait};
        EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
        co_return;
    }
    co_await platform::WaitForSeconds{kLoadingWait};
    // The remote value is cut to 32 bits as the service's integer reading does; a negative one waits nothing.
    const std::int64_t remote = RemoteConfig::Instance()->GetRemoteConfigLong("Ad_Manager_Loading_Time", 0);
    const std::int32_t seconds = static_cast<std::int32_t>(remote);
    if (seconds > 0) co_await platform::WaitForSeconds{static_cast<float>(seconds)};
    ShowSplash();
    co_await platform::WaitForSeconds{kEventAfterSplash};
    EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
}

void HybridAdManager::OnDestroy() {
    UnsubscribeAll();
}

void HybridAdManager::UnsubscribeAll() {
    if (appStateSubscribed_)
        admob::AppStateEventNotifier::AppStateChanged -=
            AppStateHandler(this, &HybridAdManager::OnAppStateChanged);
    appStateSubscribed_ = false;
    max::MaxSdkCallbacks::OnSdkInitializedEvent -=
        MaxInitHandler(this, &HybridAdManager::OnAppLovinMaxInitialized);
    EventManager::RemoveListener<RewardedVideoCompletedEvent>(
        CompletedHandler(this, &HybridAdManager::RewardedVideoCompleted));
    EventManager::RemoveListener<RewardedVideoNotCompletedEvent>(
        NotCompletedHandler(this, &HybridAdManager::RewardedVideoNotCompleted));
}

// --- initialisation

void HybridAdManager::InitializeHybridAdManager() {
    InitializeAllAds();
    InitAdMob();
    InitAppLovinMax();
}

void HybridAdManager::InitializeAllAds() {
    if (isInit) return;
    for (auto it = allAds.rbegin(); it != allAds.rend(); ++it)
        if (AbstractAd* unit = it->get()) unit->InitializeAd();
    isInit = true;
}

void HybridAdManager::InitAdMob() {
    if (isInitAdmob) return;
    admob::MobileAds::Initialize(admob::MobileAds::InitCallback(this, &HybridAdManager::OnAdMobInitialized));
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

void HybridAdManager::OnAdMobInitialized(const admob::InitializationStatus* status) {
    if (isInitAdmob) return;  // a second start asked while the first was pending answers twice
    if (!status) {
        platform::Debug::LogError("Google Mobile Ads initialization failed.");
        return;
    }
    for (const auto& [name, adapter] : status->getAdapterStatusMap())
        platform::Debug::Log("Adapter: " + name +
                             (adapter.InitializationState == admob::AdapterState::NotReady
                                  ? " not ready."
                                  : " is initialized."));
    isInitAdmob = true;
    StartCoroutine(LoadAdsAdMobAds());
    platform::Debug::Log("Ad Manager Init Completed.Now Starting To Load AdMob Ads");
}

void HybridAdManager::OnAppLovinMaxInitialized(const max::SdkConfiguration& configuration) {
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
    platform::Debug::LogWarning(std::string("HybridAdManager: no ") + std::string(what) +
                                " unit is filed; it is not loaded.");
}

platform::Routine HybridAdManager::LoadAdsAdMobAds() {
    LoadFiled(Filed(BannersDictionary, MediationNetwork::Admob), "Admob Banner");
    LoadFiled(Filed(MRecDictionary, MediationNetwork::Admob), "Admob MREC");
    co_await platform::NextFrame{};
}

platform::Routine HybridAdManager::LoadAppLovinMaxAds() {
    LoadFiled(Filed(InterstitialDictionary, AdPriority::Hi), "Interstitial Hi");
    LoadFiled(Filed(InterstitialDictionary, AdPriority::Lo), "Interstitial Lo");
    co_await platform::WaitForSeconds{kRewardedAfterInterstitial};
    LoadFiled(Filed(RewardedDictionary, AdPriority::Hi), "Rewarded Hi");
    LoadFiled(Filed(RewardedDictionary, AdPriority::Lo), "Rewarded Lo");
    SubscribeRewardedEvents();
    co_await platform::NextFrame{};
}

void HybridAdManager::SubscribeRewardedEvents() {
    // The bus never subscribes one callback twice, so a second start is harmless.
    EventManager::AddListener<RewardedVideoCompletedEvent>(
        CompletedHandler(this, &HybridAdManager::RewardedVideoCompleted));
    EventManager::AddListener<RewardedVideoNotCompletedEvent>(
        NotCompletedHandler(this, &HybridAdManager::RewardedVideoNotCompleted));
}

// --- show requests

bool HybridAdManager::CallShowSplashHi() {
    return AdTierShow::TryShow(Filed(SplashDictionary, AdPriority::Hi), AdTierShow::kSplashHi, debug);
}
bool HybridAdManager::CallShowSplashLo() {
    return AdTierShow::TryShow(Filed(SplashDictionary, AdPriority::Lo), AdTierShow::kSplashLo, debug);
}
bool HybridAdManager::CallShowInterstitialHi() {
    return AdTierShow::TryShow(Filed(InterstitialDictionary, AdPriority::Hi), AdTierShow::kInterstitialHi,
                               debug);
}
bool HybridAdManager::CallShowInterstitialLo() {
    return AdTierShow::TryShow(Filed(InterstitialDictionary, AdPriority::Lo), AdTierShow::kInterstitialLo,
                               debug);
}
bool HybridAdManager::CallShowRewardedHi() {
    return AdTierShow::TryShow(Filed(RewardedDictionary, AdPriority::Hi), AdTierShow::kRewardedHi, debug);
}
bool HybridAdManager::CallShowRewardedLo() {
    return AdTierShow::TryShow(Filed(RewardedDictionary, AdPriority::Lo), AdTierShow::kRewardedLo, debug);
}

void HybridAdManager::ShowSplash() {
    const char* outcome = "No Splash Found and Called.";
    if (CallShowSplashHi())
        outcome = "Splash Hi Show Called.";
    else if (CallShowSplashLo())
        outcome = "Splash Show Called.";
    if (debug) platform::Debug::Log(outcome);
}

void HybridAdManager::ShowInterstitial() {
    const char* outcome = "No Interstitial Found and Called.";
    if (CallShowInterstitialHi())
        outcome = "Interstitial Hi Show Called.";
    else if (CallShowInterstitialLo())
        outcome = "Interstitial Show Called.";
    if (debug) platform::Debug::Log(outcome);
}

bool HybridAdManager::IsRewardedReady() const {
    const AbstractAd* hi = Filed(RewardedDictionary, AdPriority::Hi);
    if (hi && hi->AdReady()) return true;
    const AbstractAd* lo = Filed(RewardedDictionary, AdPriority::Lo);
    return lo && lo->AdReady();
}

void HybridAdManager::ShowRewarded(const RewardedAdCompletedCallBackDelegate& callback) {
    _rewardedAdCompletedCallBackDelegate = callback;
    if (CallShowRewardedHi()) {
        if (debug) platform::Debug::Log("Rewarded Hi Show Called.");
        return;
    }
    if (CallShowRewardedLo()) {
        if (debug) platform::Debug::Log("Rewarded Lo Show Called.");
        return;
    }
    if (debug) platform::Debug::Log("No Rewarded Found and Called.");
    _rewardedAdCompletedCallBackDelegate = {};
}

// --- rewarded callbacks

void HybridAdManager::RewardedVideoCompleted(RewardedVideoCompletedEvent&) {
    if (OnRewardedVideoCompleted) OnRewardedVideoCompleted();
    // Taken out before the call: a grant that asks for the next video stores a callback that must survive.
    const RewardedAdCompletedCallBackDelegate callback =
        std::exchange(_rewardedAdCompletedCallBackDelegate, {});
    if (callback) callback();
}

void HybridAdManager::RewardedVideoNotCompleted(RewardedVideoNotCompletedEvent&) {
    _rewardedAdCompletedCallBackDelegate = {};
}

// --- banner and MREC

void HybridAdManager::HandleBanner(BannerFunctionToExecute function) {
    ApplyBannerFunction(Filed(BannersDictionary, MediationNetwork::Admob), function,
                        "No Admob Banner Found In Dictionary ");
}

void HybridAdManager::HandleMRec(BannerFunctionToExecute function) {
    ApplyBannerFunction(Filed(MRecDictionary, MediationNetwork::Admob), function,
                        "No Admob MREC Found In Dictionary ");
}

void HybridAdManager::ApplyBannerFunction(AbstractAd* unit, BannerFunctionToExecute function,
                                          std::string_view missingLine) {
    if (!unit) {
        if (debug) platform::Debug::Log(missingLine);
        return;
    }
    switch (function) {
        case BannerFunctionToExecute::Show:
            unit->ShowAd();
            break;
        case BannerFunctionToExecute::Hide:
            unit->HideAd();
            break;
        case BannerFunctionToExecute::Destroy:
            unit->DestroyAd();
            break;
    }
}

// --- app state

void HybridAdManager::OnAppStateChanged(admob::AppState state) {
    if (debug) platform::Debug::Log(std::string("App State changed to : ") + admob::AppStateName(state));
    if (state != admob::AppState::Foreground) return;
    if (isAppInBackgroundForShowingAds_) {
        isAppInBackgroundForShowingAds_ = false;
        return;
    }
    if (debug) platform::Debug::Log("Splash Called From OnAppStateChanged");
    WC_INVOKE(ShowSplash, kSplashAfterForeground);
}

// --- filing

void HybridAdManager::AssignReferences() {
    // Last to first, keeping a key already filed: the unit nearer the end of allAds wins.
    for (auto it = allAds.rbegin(); it != allAds.rend(); ++it) {
        AbstractAd* unit = it->get();
        if (!unit) continue;
        switch (unit->adType) {
            case AdType::RewardedVideo:
                RewardedDictionary.try_emplace(unit->adPriority, unit);
                break;
            case AdType::Splash:
                SplashDictionary.try_emplace(unit->adPriority, unit);
                break;
            case AdType::Interstitial:
                InterstitialDictionary.try_emplace(unit->adPriority, unit);
                break;
            case AdType::Banner:
                BannersDictionary.try_emplace(unit->mediationNetwork, unit);
                break;
            case AdType::MREC:
                MRecDictionary.try_emplace(unit->mediationNetwork, unit);
                break;
            default:
                break;
        }
    }
}

void HybridAdManager::RefreshReferences() {
    BannersDictionary.clear();
    MRecDictionary.clear();
    allAds.clear();
    for (AbstractAd* unit : gameObject().GetComponentsInChildren<AbstractAd>(true)) allAds.emplace_back(unit);
    AssignReferences();
}
