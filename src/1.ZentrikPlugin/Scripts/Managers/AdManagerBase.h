#pragma once
// What HybridAdManager and AdMobManager have in common: the full-screen maps, the show requests with their
// high-then-low fallback and lines, the stored rewarded callback and its bus handlers, the banner and MREC
// dispatch, the foreground offer of the app-open ad, AdMob's start and the timed start-up routine.
// T is the manager itself; it keeps what differs: its own flags, start-up order, filing of banners and
// MRECs, and what it loads once AdMob is ready. It provides, for this base:
//   bool& AdMobReadyFlag();               the flag AdMob's successful answer sets
//   platform::Routine LoadAdsAdMobAds();  started once AdMob is ready
//
// Defined in AdManagerBase.cpp for the two managers only.
#include <map>
#include <string_view>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/RewardedVideoCompletedEvent.h"
#include "1.ZentrikPlugin/EventSystem/RewardedVideoNotCompletedEvent.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "1.ZentrikPlugin/Scripts/Managers/RewardedAdCompletedCallBackDelegate.h"
#include "Scripts/Singelton.h"
#include "platform/core/Routine.h"
#include "platform/sdk/admob/AdMobTypes.h"

template <class T>
class AdManagerBase : public Singelton<T> {
  public:
    using Unit = platform::Ref<AbstractAd>;

    bool debug = false;
    // Called on every earned reward before the request's own callback; for a host, unset here.
    platform::Action OnRewardedVideoCompleted;
    // The callback of the pending rewarded request; empty when none is pending.
    RewardedAdCompletedCallBackDelegate _rewardedAdCompletedCallBackDelegate;
    std::vector<Unit> allAds;  // every unit this manager drives, as the scene lists them

    std::map<AdPriority, Unit> InterstitialDictionary;
    std::map<AdPriority, Unit> RewardedDictionary;
    std::map<AdPriority, Unit> SplashDictionary;

    // When set, the next return to the foreground offers no app-open ad (and clears it): for a host that
    // sends the app to the background itself, to open a link for example.
    bool IsAppInBackgroundForShowingAds() const { return isAppInBackgroundForShowingAds_; }
    void SetIsAppInBackgroundForShowingAds(bool value) { isAppInBackgroundForShowingAds_ = value; }

    // Set just before AdManagerInitializedEvent is raised: a listener that arrives later (a scene loaded
    // after the event) can tell that start-up is over instead of waiting for an event that never comes.
    bool StartUpFinished() const { return startUpFinished_; }

    // --- the game's requests
    void ShowSplash();
    void ShowInterstitial();
    bool IsRewardedReady() const;
    // The callback runs once, later, only if the reward is earned; a newer request replaces it.
    void ShowRewarded(const RewardedAdCompletedCallBackDelegate& callback);

    // --- tier attempts: whether the tier's unit was asked to show
    bool CallShowSplashHi();
    bool CallShowSplashLo();
    bool CallShowInterstitialHi();
    bool CallShowInterstitialLo();
    bool CallShowRewardedHi();
    bool CallShowRewardedLo();

    // --- subscribed operations
    void OnAppStateChanged(platform::sdk::admob::AppState state);
    void RewardedVideoCompleted(RewardedVideoCompletedEvent& event);
    void RewardedVideoNotCompleted(RewardedVideoNotCompletedEvent& event);

    // Nothing could reach a destroyed manager through its subscriptions (handlers are weak), but the
    // lists stay clean.
    void OnDestroy() override;

    static constexpr float kOfflineWait = 0.25f;
    static constexpr float kLoadingWait = 3.0f;
    static constexpr float kEventAfterSplash = 0.1f;
    static constexpr float kSplashAfterForeground = 0.1f;

  protected:
    AdManagerBase() = default;

    template <class Key>
    static AbstractAd* Filed(const std::map<Key, Unit>& map, Key key) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : it->second.get();
    }

    void SubscribeAppState();
    // The bus never subscribes one callback twice, so a second start is harmless.
    void SubscribeRewardedEvents();

    // InitializeAd on every unit of allAds, last to first.
    void InitializeAllAds();
    // Starts AdMob unless T's AdMobReadyFlag says it already answered.
    void InitAdMob();
    // Offline: the event after a short wait. Online: the loading wait, the remote extra wait, the app-open
    // offer, then the event.
    platform::Routine LoadNextScene(bool byPassLoadingTime);

    // A Splash, Interstitial or RewardedVideo unit goes into its kind's map under its tier, keeping a unit
    // already filed there; answers whether the unit was of one of those kinds.
    bool FileByTier(AbstractAd& unit);
    // Empties allAds and refills it with every unit on this object and below, in hierarchy order.
    void CollectAllAds();

    // Show, Hide or Destroy on unit; other values do nothing. missingLine is written (debug) for no unit.
    void ApplyBannerFunction(AbstractAd* unit, BannerFunctionToExecute function,
                             std::string_view missingLine);

  private:
    struct OutcomeLines {
        std::string_view hi, lo, none;
    };
    // Tries the high tier, then the low one; writes (debug) which of them, if any, was asked to show.
    bool ShowHighThenLow(bool (AdManagerBase::*callHi)(), bool (AdManagerBase::*callLo)(),
                         const OutcomeLines& lines);
    void OnAdMobInitialized(const platform::sdk::admob::InitializationStatus* status);

    T& Self() { return static_cast<T&>(*this); }

    bool isAppInBackgroundForShowingAds_ = false;
    bool startUpFinished_ = false;
    bool appStateSubscribed_ = false;
};
