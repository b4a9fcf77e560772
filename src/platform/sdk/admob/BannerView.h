#pragma once
// Banner (and medium rectangle) view of the simulated Google Mobile Ads SDK. As with the service, a view
// is visible from creation: once loaded it is on screen at its position until Hide or Destroy, as the service
// does. The renderer draws every visible placement (Sandbox::Placements).
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/admob/AdMobTypes.h"

namespace platform::sdk::detail {
class AdServer;
}

namespace platform::sdk::admob {

class BannerView {
  public:
    BannerView(std::string_view adUnitId, AdSize adSize, AdPosition position);
    ~BannerView();  // as Destroy()
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<const LoadAdError&> OnBannerAdLoadFailed;
    SdkEvent<const AdValue&> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;

    // Loads (or reloads) the view; OnBannerAdLoaded or OnBannerAdLoadFailed follows later on the main
    // thread. Each loaded creative records one impression and one paid event while visible.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Takes the view off screen for good; pending events are dropped. Later calls do nothing.
    void Destroy();
    void SetPosition(AdPosition position);

    const std::string& GetAdUnitID() const { return adUnitId_; }
    AdSize GetAdSize() const { return size_; }
    AdPosition GetPosition() const { return position_; }
    bool IsVisible() const { return visible_ && !destroyed_; }
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }
    // Height and width in (simulated) screen pixels.
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    // Information of the last successful load; empty before.
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }

  private:
    friend class detail::AdServer;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    ResponseInfo responseInfo_;
    bool visible_ = true;
    bool loaded_ = false;
    bool impressionDue_ = false;  // a loaded creative not yet seen
    bool destroyed_ = false;
    double nextRefreshAt_ = 0;
    std::shared_ptr<const void> life_;
};

}  // namespace platform::sdk::admob
