#pragma once
// The one object through which the game asks for ads. Starts AdMob and AppLovin MAX, files the units placed
// below it by kind and tier, loads them once each network is ready, offers the app-open ad at the end of
// the start-up wait and on every return to the foreground, announces the end of start-up with
// AdManagerInitializedEvent, and serves the game's requests high tier first, then low. The requests and
// what it shares with AdMobManager live in AdManagerBase.
//
// Sections of the source: start-up, initialisation, loading routines, banner and MREC, filing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "1.ZentrikPlugin/Scripts/Managers/AdManagerBase.h"
#include "platform/sdk/max/MaxTypes.h"

class HybridAdManager : public AdManagerBase<HybridAdManager> {
  public:
    bool isInit = false;             // the units have been initialised
    bool isInitAppLovinMax = false;  // MAX reported a successful initialisation
    bool isInitAdmob = false;        // AdMob reported its initialisation

    std::map<MediationNetwork, Unit> BannersDictionary;
    std::map<MediationNetwork, Unit> MRecDictionary;

    // Settings handed to MAX before it starts. An empty key leaves the SDK's own configured key.
    std::vector<std::string> testDeviceAdvertisingIdentifiers;
    std::string maxSdkKey;

    bool IsInit() const { return isInit; }
    bool IsAppLovinInit() const { return isInit && isInitAppLovinMax; }
    bool IsAdMobInit() const { return isInit && isInitAdmob; }

    // --- the game's requests, besides those of AdManagerBase
    void HandleBanner(BannerFunctionToExecute function);
    void HandleMRec(BannerFunctionToExecute function);
    // (Re)starts initialisation; steps that already succeeded are skipped.
    void InitializeHybridAdManager();

    // --- scheduled and developer operations
    void StartLoadingWithDelay();
    void AssignReferences();
    void RefreshReferences();

    void Start() override;
    void OnDestroy() override;

    static constexpr float kStartDelay = 1.0f;
    static constexpr float kRewardedAfterInterstitial = 0.1f;

  private:
    friend class AdManagerBase<HybridAdManager>;

    bool& AdMobReadyFlag() { return isInitAdmob; }
    void InitAppLovinMax();
    void OnAppLovinMaxInitialized(const platform::sdk::max::SdkConfiguration& configuration);
    void LoadFiled(AbstractAd* unit, std::string_view what);

    platform::Routine LoadAdsAdMobAds();
    platform::Routine LoadAppLovinMaxAds();
};

extern template class AdManagerBase<HybridAdManager>;
