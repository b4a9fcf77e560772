#pragma once
// What the six AdMob full-screen units share: loading with the advance-wrap-stop id fallback, the
// handlers every loaded ad object gets, and the interstitial-style show. A format class below holds the
// typed ad object and makes the SDK calls of its format; a member class fixes tier, switch and lines.
#include <cstdint>
#include <memory>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "platform/sdk/admob/FullScreenAd.h"

class AdMobFullScreenAd : public AbstractAd {
  public:
    bool isTestAd = false;  // load the format's public test id instead of adIds[Priority]

    void InitializeAd() override;
    void LoadAd() override;
    void ShowAd() override;
    void UpdateScript() override;
    void OnDestroy() override;

    // A member's progress lines. Templates take {0} {1} {2} = network, type, tier; loaded adds {3} = the
    // response text, loadFailed is {0} = Priority, {1}..{3} = network, type, tier, {4} = the error text.
    struct Lines {
        std::string_view loading;
        std::string_view loaded;
        std::string_view showing;
        std::string_view loadFailed;
    };
    // The lines of every member but the low-tier app-open one, which writes its own.
    static constexpr Lines kStandardLines{
        "Loading the {0} {1} {2} ad.",
        "{0} {1} {2} ad loaded with response : {3}",
        "Showing {0} {1} {2} ad.",
        "Priority {0} : {1} {2} {3} ad failed to load an ad with error : {4}",
    };
    // A member's fixed identity and differences.
    struct Setup {
        AdType type;
        AdPriority priority;
        std::string_view remoteSwitchKey;  // empty: the member has no remote switch
        bool showChecksInit;
        bool refreshIdsOnUpdate;
        Lines lines;
    };
    // The format's public test id and whether its requests carry the sample keyword.
    struct Format {
        std::string_view testId;
        bool keywordRequest;
    };

  protected:
    AdMobFullScreenAd(const Format& format, const Setup& setup);

    // Format hooks.
    virtual platform::sdk::admob::FullScreenAd* HeldAd() const = 0;
    // Hands the held ad over and holds none.
    virtual std::shared_ptr<platform::sdk::admob::FullScreenAd> TakeHeldAd() = 0;
    virtual void ShowHeldAd() = 0;
    // Starts the SDK load; its completion must go through AcceptLoad, then OnLoadCompleted (LoadInto does).
    virtual void RequestLoad(std::string_view adUnitId, const platform::sdk::admob::AdRequest& request,
                             std::uint64_t load) = 0;
    // Rewarded formats tell the game before the failed ad is replaced.
    virtual void OnBeforeFailedToOpen() {}

    // False for the completion of a load that a later LoadAd superseded; that ad is destroyed unseen.
    bool AcceptLoad(std::uint64_t load, platform::sdk::admob::FullScreenAd* ad) const;
    void OnLoadCompleted(const std::shared_ptr<platform::sdk::admob::FullScreenAd>& ad,
                         const platform::sdk::admob::LoadAdError* error);

    const Setup& setup() const { return setup_; }
    // Shows the held ad (ShowHeldAd), which is on screen from then until it closes or fails to open.
    void ShowHeld();

    // RequestLoad of a format whose SDK class is Ad: the ad that the current load brings is held in held.
    template <class Ad>
    void LoadInto(std::shared_ptr<Ad>& held, std::string_view adUnitId,
                  const platform::sdk::admob::AdRequest& request, std::uint64_t load) {
        // The callback dies with this unit, so held (a member) outlives every call of it.
        Ad::Load(
            adUnitId, request,
            typename Ad::LoadCallback(
                [this, &held, load](std::shared_ptr<Ad> ad, const platform::sdk::admob::LoadAdError* error) {
                    if (!AcceptLoad(load, ad.get())) return;
                    if (ad && !error) held = ad;
                    OnLoadCompleted(ad, error);
                },
                this));
    }

  private:
    void ReleaseHeldAd();
    void HandleClosed();
    void HandleFailedToOpen(const platform::sdk::admob::AdError& error);
    void HandleImpression();

    const Format& format_;
    const Setup& setup_;
    std::uint64_t loads_ = 0;  // number of the newest load; only its completion counts
    // A show request finds the unit not ready both while its ad is on screen and while a load is in
    // flight, and asks for a load: neither the ad being watched nor the load under way is thrown away for
    // it. The close (or failure to open) loads the next ad; the load in flight answers in its own time.
    bool onScreen_ = false;
    bool loadInFlight_ = false;
    // The last ad let go: a closed or failed ad is replaced from inside its own event, so it is freed
    // only at the next release, after that event has returned.
    std::shared_ptr<platform::sdk::admob::FullScreenAd> retiredAd_;
};
