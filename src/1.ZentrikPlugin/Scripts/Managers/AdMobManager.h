#pragma once
// The AdMob-only counterpart of HybridAdManager, for a set-up without MAX: the same show requests with the
// same high-then-low fallback and lines, the same start-up routine ending in AdManagerInitializedEvent. It
// initialises only AdMob, files the earliest unit of a kind and tier, drives whatever banner and MREC unit
// it was given, and loads every unit once AdMob is ready. Reached by the plugin's test buttons.
#include <map>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/RewardedVideoCompletedEvent.h"
#include "1.ZentrikPlugin/EventSystem/RewardedVideoNotCompletedEvent.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "1.ZentrikPlugin/Scripts/Managers/RewardedAdCompletedCallBackDelegate.h"
#include "Scripts/Singelton.h"
#include "platform/core/Routine.h"
#include "platform/sdk/admob/AdMobTypes.h"

class AdMobManager : public Singelton<AdMobManager> {
  public:
    using Unit = platform::Ref<AbstractAd>;

    bool isInit = false;  // AdMob reported its initialisation
    bool debug = false;
    platform::Action OnRewardedVideoCompleted;
    RewardedAdCompletedCallBackDelegate _rewardedAdCompletedCallBackDelegate;
    std::vector<Unit> allAds;
    Unit bannerAd;
    Unit mRecAd;
    std::map<AdPriority, Unit> InterstitialDictionary;
    std::map<AdPriority, Unit> RewardedDictionary;
    std::map<AdPriority, Unit> SplashDictionary;

    bool IsInit() const { return isInit; }
    bool IsAppInBackgroundForShowingAds() const { return isAppInBackgroundForShowingAds_; }
    void SetIsAppInBackgroundForShowingAds(bool value) { isAppInBackgroundForShowingAds_ = value; }

    void ShowSplash();
    void ShowInterstitial();
    bool IsRewardedReady() const;
    void ShowRewarded(const RewardedAdCompletedCallBackDelegate& callback);
    void HandleBanner(BannerFunctionToExecute function);
    void HandleMRec(BannerFunctionToExecute function);

    bool CallShowSplashHi();
    bool CallShowSplashLo();
    bool CallShowInterstitialHi();
    bool CallShowInterstitialLo();
    bool CallShowRewardedHi();
    bool CallShowRewardedLo();

    void StartLoadingWithDelay();
    void AssignReferences();
    void RefreshReferences();
    void OnAppStateChanged(platform::sdk::admob::AppState state);
    void RewardedVideoCompleted(RewardedVideoCompletedEvent& event);
    void RewardedVideoNotCompleted(RewardedVideoNotCompletedEvent& event);

    void Start() override;
    void OnDestroy() override;

    static constexpr float kStartDelay = 0.5f;

  private:
    void InitializeAllAds();
    void InitAdmob();
    void OnAdMobInitialized(const platform::sdk::admob::InitializationStatus* status);
    void ApplyBannerFunction(AbstractAd* unit, BannerFunctionToExecute function,
                             std::string_view missingLine);

    platform::Routine LoadAdsAdMobAds();
    platform::Routine LoadNextScene(bool byPassLoadingTime);

    bool isAppInBackgroundForShowingAds_ = false;
    bool appStateSubscribed_ = false;
};
