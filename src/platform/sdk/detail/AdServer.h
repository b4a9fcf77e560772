/*
 * Answers ad requests from configured behaviour and plays back the events a real SDK would raise,
 * mostly in steps deferred through runtime_.After. Both networks share the slot shown_, so an ad
 * of one blocks the other: BeginShow queues the opening events, Update makes the ad closable when
 * its time is up, and Close queues the step that frees the slot. Deferred steps carry a token, a
 * serial or a weak life pointer and drop out when their ad or view is gone. MAX loads fail until
 * MaxInitialize has succeeded, and countdowns and refreshes advance only while Update is called.
 */
#pragma once
// The simulated ad side of both networks: load decisions per ad unit id, the one full-screen ad on screen
// and its event timeline, banner and MREC placements. Owned by SdkRuntime; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/Sandbox.h"
#include "platform/sdk/admob/AdMobTypes.h"
#include "platform/sdk/admob/BannerView.h"
#include "platform/sdk/admob/FullScreenAd.h"
#include "platform/sdk/detail/AdMobLoadResult.h"
#include "platform/sdk/max/MaxTypes.h"

namespace platform::sdk::detail {

class SdkRuntime;

class AdServer {
  public:
    explicit AdServer(SdkRuntime& runtime);

    // One outcome in the terms of both networks. Codes and message are set only when filled is
    // false; on a fill they keep these defaults.
    struct Decision {
        bool filled = false;
        double latency = 0;
        int admobCode = 0;
        std::string message;
        max::ErrorCode maxCode = max::ErrorCode::Unspecified;
    };
    // Records the request and decides its outcome.
    Decision DecideLoad(AdNetwork network, AdKind kind, std::string_view adUnitId,
                        const std::vector<std::string>& keywords);
    AdMobLoadResult MakeAdMobResult(admob::AdFormat format, std::string_view adUnitId);
    admob::ResponseInfo MakeResponseInfo(std::string_view adUnitId);
    admob::AdValue PaidValue(std::string_view adUnitId) const;
    const AdUnitBehaviour& Behaviour(std::string_view adUnitId) const;

    // AdMob full-screen
    void ShowAdMob(admob::FullScreenAd& ad, const Delegate<void(admob::Reward)>* rewardCallback);
    // Without this call, an ad that goes away while on screen keeps the slot taken until a close.
    void ForgetAdMob(admob::FullScreenAd& ad);

    // AdMob banner views
    void RegisterBanner(admob::BannerView& view);
    void UnregisterBanner(admob::BannerView& view);
    void LoadBanner(admob::BannerView& view, const admob::AdRequest& request);
    // Does not test visibility itself, so call it once the view is shown. Nothing happens if no
    // impression is owed.
    void BannerBecameVisible(admob::BannerView& view);

    // MAX
    void MaxInitialize();
    bool MaxInitialized() const { return maxInitialized_; }
    void MaxLoad(AdKind kind, std::string_view adUnitId);
    bool MaxReady(AdKind kind, std::string_view adUnitId) const;
    void MaxShow(AdKind kind, std::string_view adUnitId, std::string_view placement);
    void MaxCreateView(AdKind kind, std::string_view adUnitId, max::BannerPosition position);
    void MaxLoadView(AdKind kind, std::string_view adUnitId);
    void MaxSetViewVisible(AdKind kind, std::string_view adUnitId, bool visible);
    void MaxDestroyView(AdKind kind, std::string_view adUnitId);
    void MaxSetViewPosition(AdKind kind, std::string_view adUnitId, max::BannerPosition position);

    // The ad on screen
    bool IsShowing() const { return shown_.active; }
    std::optional<ShownAdState> Shown() const;
    void Close(bool earnedReward);
    bool CloseButton();
    void Click();

    std::vector<InlinePlacement> Placements() const;
    const std::vector<LoadRecord>& Loads() const { return loads_; }

    // Countdown of the ad on screen and banner refreshes.
    void Update(double now);
    // The same seed and the same order of requests give the same fills.
    void Reseed(std::uint64_t seed) { rng_.seed(seed); }

  private:
    // Fields such as kind and adUnitId keep their values after a close, so check active or the
    // token before relying on them.
    struct ShownSlot {
        bool active = false;
        // Set while the ad is still active and its CloseStep is queued.
        bool closing = false;
        bool closable = false;
        bool rewardGranted = false;
        bool rewardAfterClose = false;  // a MAX reward granted, delivered once the ad has closed
        AdNetwork network = AdNetwork::AdMob;
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        std::string placement;
        std::uint64_t token = 0;
        double shownAt = 0;
        double duration = 0;
        admob::FullScreenAd* admobAd = nullptr;
        // Guards admobAd: once this has expired, the pointer must not be followed.
        std::weak_ptr<const void> admobLife;
        Delegate<void(admob::Reward)> rewardCallback;
    };
    // Exists from MaxLoad until the load fails, the show fails or the shown ad closes.
    struct MaxAd {
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        enum class State { Loading, Ready, Showing } state = State::Loading;
        std::uint64_t serial = 0;
        max::AdInfo info;
    };
    // Outlives the ads it displays: a refresh replaces info, and the view goes only when it is
    // destroyed or created anew.
    struct MaxView {
        AdKind kind = AdKind::Banner;
        std::string adUnitId;
        max::BannerPosition position = max::BannerPosition::BottomCenter;
        bool visible = false;
        bool loaded = false;
        // True from a filled load until its impression has been queued.
        bool impressionDue = false;
        std::uint64_t serial = 0;
        double nextRefreshAt = 0;
        max::AdInfo info;
    };

    bool NetworkAvailable() const;
    bool AdMobAdAlive(const admob::FullScreenAd* ad, const std::weak_ptr<const void>& life) const;
    void PostShowFailureAdMob(admob::FullScreenAd& ad, int code, const char* message);
    void BeginShow(AdNetwork network, AdKind kind, std::string_view adUnitId, std::string_view placement);
    void ShowStepOpened(std::uint64_t token);
    void GrantReward();
    void CloseStep(std::uint64_t token);
    void BannerImpression(admob::BannerView& view);
    void MaxViewImpression(MaxView& view);
    MaxAd* FindMaxAd(AdKind kind, std::string_view adUnitId);
    const MaxAd* FindMaxAd(AdKind kind, std::string_view adUnitId) const;
    MaxView* FindMaxView(AdKind kind, std::string_view adUnitId);
    max::AdInfo MakeMaxInfo(AdKind kind, std::string_view adUnitId, std::string_view placement);
    void RaiseMaxLoaded(AdKind kind, const std::string& id, const max::AdInfo& info);
    void RaiseMaxLoadFailed(AdKind kind, const std::string& id, const max::ErrorInfo& error);
    bool FailLoadBeforeMaxInit(AdKind kind, const std::string& id);
    void RaiseMaxDisplayFailed(AdKind kind, const std::string& id, const max::ErrorInfo& error,
                               const max::AdInfo& info);

    SdkRuntime& runtime_;
    ShownSlot shown_;
    std::vector<LoadRecord> loads_;
    // Not owned. A view must unregister before it is freed, because Update and Placements follow
    // these pointers.
    std::vector<admob::BannerView*> banners_;
    std::vector<MaxAd> maxAds_;
    std::vector<MaxView> maxViews_;
    // Default-seeded, so the draws repeat from run to run unless Reseed is called.
    std::mt19937_64 rng_;
    // Shared by full-screen ads and views. It starts at 1, so the 0 of a view that has not begun a
    // load matches no pending step.
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextResponse_ = 1;
    bool maxInitialized_ = false;
    bool maxInitializing_ = false;
};

}  // namespace platform::sdk::detail
