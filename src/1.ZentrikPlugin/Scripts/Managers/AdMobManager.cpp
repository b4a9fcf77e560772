#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"

#include <cstdint>
#include <utility>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdTierShow.h"
#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "platform/core/Debug.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"
#include "platform/sdk/admob/MobileAds.h"

namespace admob = platform::sdk::admob;

namespace {

using AppStateHandler = platform::sdk::SdkEvent<admob::AppState>::Handler;
using CompletedHandler = platform::Delegate<void(RewardedVideoCompletedEvent&)>;
using NotCompletedHandler = platform::Delegate<void(RewardedVideoNotCompletedEvent&)>;

constexpr float kOfflineWait = 0.25f;
constexpr float kLoadingWait = 3.0f;
constexpr float kEventAfterSplash = 0.1f;
constexpr float kSplashAfterForeground = 0.1f;

AbstractAd* Filed(const std::map<AdPriority, AdMobManager::Unit>& map, AdPriority key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// --- start-up

void AdMobManager::Start() {
    admob::AppStateEventNotifier::AppStateChanged += AppStateHandler(this, &AdMobManager::OnAppStateChanged);
    appStateSubscribed_ = true;
    InitializeAllAds();
    AssignReferences();
    WC_INVOKE(StartLoadingWithDelay, kStartDelay);
}

void AdMobManager::OnDestroy() {
    // Nothing could reach a destroyed manager through these (handlers are weak), but the lists stay clean.
    if (appStateSubscribed_)
        admob::AppStateEventNotifier::AppStateChanged -=
            AppStateHandler(this, &AdMobManager::OnAppStateChanged);
    appStateSubscribed_ = false;
    EventManager::RemoveListener<RewardedVideoCompletedEvent>(
        CompletedHandler(this, &AdMobManager::RewardedVideoCompleted));
    EventManager::RemoveListener<RewardedVideoNotCompletedEvent>(
        NotCompletedHandler(this, &AdMobManager::RewardedVideoNotCompleted));
}

void AdMobManager::InitializeAllAds() {
    for (auto it = allAds.rbegin(); it != allAds.rend(); ++it)
        if (AbstractAd* unit = it->get()) unit->InitializeAd();
}

void AdMobManager::StartLoadingWithDelay() {
    const bool connected = InternetChecker::Instance()->IsInternetAvailable();
    if (connected) InitAdmob();
    StartCoroutine(LoadNextScene(!connected));
}

platform::Routine AdMobManager::LoadNextScene(bool byPassLoadingTime) {
    if (byPassLoadingTime) {
        co_await platform::WaitForSeconds{kOfflineWait};
        EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
        co_return;
    }
    co_await platform::WaitForSeconds{kLoadingWait};
    const std::int64_t remote = RemoteConfig::Instance()->GetRemoteConfigLong("Ad_Manager_Loading_Time", 0);
    const std::int32_t seconds = static_cast<std::int32_t>(remote);
    if (seconds > 0) co_await platform::WaitForSeconds{static_cast<float>(seconds)};
    ShowSplash();
    co_await platform::WaitForSeconds{kEventAfterSplash};
    EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
}

void AdMobManager::InitAdmob() {
    if (isInit) return;
    admob::MobileAds::Initialize(admob::MobileAds::InitCallback(this, &AdMobManager::OnAdMobInitialized));
}

void AdMobManager::OnAdMobInitialized(const admob::InitializationStatus* status) {
    if (isInit) return;
    if (!status) {
        platform::Debug::LogError("Google Mobile Ads initialization failed.");
        return;
    }
    for (const auto& [name, adapter] : status->getAdapterStatusMap())
        platform::Debug::Log("Adapter: " + name +
                             (adapter.InitializationState == admob::AdapterState::NotReady
                                  ? " not ready."
                                  : " is initialized."));
    isInit = true;
    StartCoroutine(LoadAdsAdMobAds());
    platform::Debug::Log("Ad Manager Init Completed.Now Starting To Load AdMob Ads");
}

platform::Routine AdMobManager::LoadAdsAdMobAds() {
    for (const Unit& unit : allAds)
        if (AbstractAd* ad = unit.get()) ad->LoadAd();
    EventManager::AddListener<RewardedVideoCompletedEvent>(
        CompletedHandler(this, &AdMobManager::RewardedVideoCompleted));
    EventManager::AddListener<RewardedVideoNotCompletedEvent>(
        NotCompletedHandler(this, &AdMobManager::RewardedVideoNotCompleted));
    co_await platform::NextFrame{};
}

// --- show requests

bool AdMobManager::CallShowSplashHi() {
    return AdTierShow::TryShow(Filed(SplashDictionary, AdPriority::Hi), AdTierShow::kSplashHi, debug);
}
bool AdMobManager::CallShowSplashLo() {
    return AdTierShow::TryShow(Filed(SplashDictionary, AdPriority::Lo), AdTierShow::kSplashLo, debug);
}
bool AdMobManager::CallShowInterstitialHi() {
    return AdTierShow::TryShow(Filed(InterstitialDictionary, AdPriority::Hi), AdTierShow::kInterstitialHi,
                               debug);
}
bool AdMobManager::CallShowInterstitialLo() {
    return AdTierShow::TryShow(Filed(InterstitialDictionary, AdPriority::Lo), AdTierShow::kInterstitialLo,
                               debug);
}
bool AdMobManager::CallShowRewardedHi() {
    return AdTierShow::TryShow(Filed(RewardedDictionary, AdPriority::Hi), AdTierShow::kRewardedHi, debug);
}
bool AdMobManager::CallShowRewardedLo() {
    return AdTierShow::TryShow(Filed(RewardedDictionary, AdPriority::Lo), AdTierShow::kRewardedLo, debug);
}

void AdMobManager::ShowSplash() {
    const char* outcome = "No Splash Found and Called.";
    if (CallShowSplashHi())
        outcome = "Splash Hi Show Called.";
    else if (CallShowSplashLo())
        outcome = "Splash Show Called.";
    if (debug) platform::Debug::Log(outcome);
}

void AdMobManager::ShowInterstitial() {
    const char* outcome = "No Interstitial Found and Called.";
    if (CallShowInterstitialHi())
        outcome = "Interstitial Hi Show Called.";
    else if (CallShowInterstitialLo())
        outcome = "Interstitial Show Called.";
    if (debug) platform::Debug::Log(outcome);
}

bool AdMobManager::IsRewardedReady() const {
    const AbstractAd* hi = Filed(RewardedDictionary, AdPriority::Hi);
    if (hi && hi->AdReady()) return true;
    const AbstractAd* lo = Filed(RewardedDictionary, AdPriority::Lo);
    return lo && lo->AdReady();
}

void AdMobManager::ShowRewarded(const RewardedAdCompletedCallBackDelegate& callback) {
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

void AdMobManager::RewardedVideoCompleted(RewardedVideoCompletedEvent&) {
    if (OnRewardedVideoCompleted) OnRewardedVideoCompleted();
    const RewardedAdCompletedCallBackDelegate callback =
        std::exchange(_rewardedAdCompletedCallBackDelegate, {});
    if (callback) callback();
}

void AdMobManager::RewardedVideoNotCompleted(RewardedVideoNotCompletedEvent&) {
    _rewardedAdCompletedCallBackDelegate = {};
}

// --- banner and MREC

void AdMobManager::HandleBanner(BannerFunctionToExecute function) {
    ApplyBannerFunction(bannerAd.get(), function, "No Banner Unit Found ");
}

void AdMobManager::HandleMRec(BannerFunctionToExecute function) {
    ApplyBannerFunction(mRecAd.get(), function, "No MREC Unit Found ");
}

void AdMobManager::ApplyBannerFunction(AbstractAd* unit, BannerFunctionToExecute function,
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

void AdMobManager::OnAppStateChanged(admob::AppState state) {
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

void AdMobManager::AssignReferences() {
    // First to last, keeping a key already filed: the earliest unit of a kind and tier wins; the last banner
    // and the last MREC win, whatever their network.
    for (const Unit& ref : allAds) {
        AbstractAd* unit = ref.get();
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
                bannerAd = unit;
                break;
            case AdType::MREC:
                mRecAd = unit;
                break;
            default:
                break;
        }
    }
}

void AdMobManager::RefreshReferences() {
    allAds.clear();
    for (AbstractAd* unit : gameObject().GetComponentsInChildren<AbstractAd>(true)) allAds.emplace_back(unit);
    AssignReferences();
}
