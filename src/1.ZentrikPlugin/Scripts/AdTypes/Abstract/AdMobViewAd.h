#pragma once
// What the AdMob banner and MREC units share: one held view for the current id, recreated for the next id
// after a failure, shown, hidden and destroyed on a manager's request. A hide or destroy asked before the
// view exists (a scene left before the ad manager was up) is kept: the view made later starts hidden.
#include <memory>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "platform/sdk/admob/BannerView.h"

class AdMobViewAd : public AbstractAd {
  public:
    static constexpr std::string_view TestID = "ca-app-pub-3940256099942544/6300978111";

    bool isTestAd = false;  // load the public test id instead of CurrAdId
    platform::sdk::admob::AdPosition adPosition = platform::sdk::admob::AdPosition::Bottom;

    // A member's fixed identity and lines; an empty line is not written.
    struct Setup {
        AdType type;
        bool emptyListIsError;
        std::string_view emptyListLine;
        std::string_view creatingLine;
        std::string_view showingLine;
        std::string_view hidingLine;
        std::string_view destroyingLine;
        bool mediumRectangle;  // else the anchored adaptive banner at full width
    };

    void InitializeAd() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    void DestroyAd() override;
    void UpdateScript() override;
    void OnDestroy() override;

    const platform::sdk::admob::BannerView* bannerView() const { return _bannerView.get(); }

  protected:
    explicit AdMobViewAd(const Setup& setup);

    std::unique_ptr<platform::sdk::admob::BannerView> _bannerView;

  private:
    void CreateBannerView();
    void AttachViewHandlers();
    void DetachViewHandlers();
    void HandleLoaded();
    void HandleLoadFailed(const platform::sdk::admob::LoadAdError& error);
    void HandlePaid(const platform::sdk::admob::AdValue& adValue);

    void DropView();  // destroys and forgets the held view, if any
    void ReleaseView();

    const Setup& setup_;
    bool keepHidden_ = false;            // the last request was a hide or destroy, not a show
    bool viewHandlersAttached_ = false;  // once per view, however many loads run on it
    // A view destroyed from inside one of its own events is freed only at the next release, after that
    // event has returned.
    std::unique_ptr<platform::sdk::admob::BannerView> retiredView_;
};
