#pragma once
// The AdMob-only counterpart of HybridAdManager, for a set-up without MAX: the same show requests with the
// same high-then-low fallback and lines, the same start-up routine ending in AdManagerInitializedEvent. It
// initialises only AdMob, files the earliest unit of a kind and tier, drives whatever banner and MREC unit
// it was given, and loads every unit once AdMob is ready. Reached by the plugin's test buttons.
#include "1.ZentrikPlugin/Scripts/Managers/AdManagerBase.h"

class AdMobManager : public AdManagerBase<AdMobManager> {
  public:
    bool isInit = false;  // AdMob reported its initialisation
    Unit bannerAd;
    Unit mRecAd;

    bool IsInit() const { return isInit; }

    void HandleBanner(BannerFunctionToExecute function);
    void HandleMRec(BannerFunctionToExecute function);

    void StartLoadingWithDelay();
    void AssignReferences();
    void RefreshReferences();

    void Start() override;

    static constexpr float kStartDelay = 0.5f;

  private:
    friend class AdManagerBase<AdMobManager>;

    bool& AdMobReadyFlag() { return isInit; }
    platform::Routine LoadAdsAdMobAds();
};

extern template class AdManagerBase<AdMobManager>;
