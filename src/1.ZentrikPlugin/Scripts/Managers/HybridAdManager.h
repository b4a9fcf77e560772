#pragma once
// The one object through which the game asks for ads. Starts AdMob and AppLovin MAX, files the units placed
// below it by kind and tier, loads them once each network is ready, offers the app-open ad at the end of
// the start-up wait and on every return to the foreground, announces the end of start-up with
// AdManagerInitializedEvent, and serves the game's requests high tier first, then low.
//
// Sections of the source: start-up, initialisation, loading routines, show requests, rewarded callbacks,
// banner and MREC, app state, filing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/RewardedVideoCompletedEvent.h"
#include "1.ZentrikPlugin/EventSystem/RewardedVideoNotCompletedEvent.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "1.ZentrikPlugin/Scripts/Managers/RewardedAdCompletedCallBackDelegate.h"
#include "Scripts/Singelton.h"
#include "platform/core/Routine.h"
#include "platform/sdk/admob/AdMobTypes.h"
#include "platform/sdk/max/MaxTypes.h"

class HybridAdManager : public Singelton<HybridAdManager> {
  public:
    using Unit = platform::Ref<AbstractAd>;

    bool isInit = false;             // the units have been initialised
    bool isInitAppLovinMax = false;  // MAX reported a successful initialisation
    bool isInitAdmob = false;        // AdMob reported its initialisation
    bool debug = false;
    // Called on every earned reward before the request's own callback; for a host, unset here.
    platform::Action OnRewardedVideoCompleted;
    // The callback of the pending rewarded request; empty when none is pending.
    RewardedAdCompletedCallBackDelegate _rewardedAdCompletedCallBackDelegate;
    std::vector<Unit> allAds;  // every unit this manager drives, as the scene lists them

    std::map<MediationNetwork, Unit> BannersDictionary;
    std::map<MediationNetwork, Unit> MRecDictionary;
    std::map<AdPriority, Unit> InterstitialDictionary;
    std::map<AdPriority, Unit> RewardedDictionary;
    std::map<AdPriority, Unit> SplashDictionary;

    // Settings handed to MAX before it starts. An empty key leaves the SDK's own configured key.
    std::vector<std::string> testDeviceAdvertisingIdentifiers;
    std::string maxSdkKey;

    bool IsInit() const { return isInit; }
    bool IsAppLovinInit() const { return isInit && isInitAppLovinMax; }
    bool IsAdMobInit() const { return isInit && isInitAdmob; }
    // When set, the next return to the foreground offers no app-open ad (and clears it): for a host that
    // sends the app to the background itself, to open a link for example.
    bool IsAppInBackgroundForShowingAds() const { return isAppInBackgroundForShowingAds_; }
    void SetIsAppInBackgroundForShowingAds(bool value) { isAppInBackgroundForShowingAds_ = value; }

    // --- the game's requests
    void ShowInterstitial();
    bool IsRewardedReady() const;
    // The callback runs once, later, only if the reward is earned; a newer request replaces it.
    void ShowRewarded(const RewardedAdCompletedCallBackDelegate& callback);
    void HandleBanner(BannerFunctionToExecute function);
    void HandleMRec(BannerFunctionToExecute function);
    // (Re)starts initialisation; steps that already succeeded are skipped.
    void InitializeHybridAdManager();
    void ShowSplash();

    // --- tier attempts: whether the tier's unit was asked to show
    bool CallShowSplashHi();
    bool CallShowSplashLo();
    bool CallShowInterstitialHi();
    bool CallShowInterstitialLo();
    bool CallShowRewardedHi();
    bool CallShowRewardedLo();

    // --- scheduled, subscribed and developer operations
    void StartLoadingWithDelay();
    void AssignReferences();
    void RefreshReferences();
    void OnAppStateChanged(platform::sdk::admob::AppState state);
    void RewardedVideoCompleted(RewardedVideoCompletedEvent& event);
    void RewardedVideoNotCompleted(RewardedVideoNotCompletedEvent& event);

    void Start() override;
    void OnDestroy() override;

    static constexpr float kStartDelay = 1.0f;
    static constexpr float kOfflineWait = 0.25f;
    static constexpr float kLoadingWait = 3.0f;
    static constexpr float kEventAfterSplash = 0.1f;
    static constexpr float kRewardedAfterInterstitial = 0.1f;
    static constexpr float kSplashAfterForeground = 0.1f;

  private:
    void InitializeAllAds();
    void InitAdMob();
    void InitAppLovinMax();
    void OnAdMobInitialized(const platform::sdk::admob::InitializationStatus* status);
    void OnAppLovinMaxInitialized(const platform::sdk::max::SdkConfiguration& configuration);
    void SubscribeRewardedEvents();
    void UnsubscribeAll();
    void ApplyBannerFunction(AbstractAd* unit, BannerFunctionToExecute function,
                             std::string_view missingLine);
    void LoadFiled(AbstractAd* unit, std::string_view what);

    platform::Routine LoadAdsAdMobAds();
    platform::Routine LoadAppLovinMaxAds();
    platform::Routine LoadNextScene(bool byPassLoadingTime);

    bool isAppInBackgroundForShowingAds_ = false;
    bool appStateSubscribed_ = false;
};
