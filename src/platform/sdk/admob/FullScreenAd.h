#pragma once
// What app-open, interstitial and rewarded ads of the simulated Google Mobile Ads SDK have in common: the
// presentation events, CanShowAd, the response information and Destroy.
// A shown ad takes the screen until it is closed (Sandbox::CloseShownAd, the window's close button, or after
// the sandbox's display time when headless); its events come later, on the main thread, in the order the
// service uses: opened, impression, paid, (reward), closed. An ad object is good for one show.
#include <memory>
#include <string>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/admob/AdMobTypes.h"

namespace platform::sdk::detail {
struct AdMobLoadResult;
class AdServer;
}  // namespace platform::sdk::detail

namespace platform::sdk::admob {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, MediumRectangle };
const char* AdFormatName(AdFormat format);

class FullScreenAd {
  public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<const AdError&> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<const AdValue&> OnAdPaid;

    // True while the ad is loaded, not yet shown, not destroyed and not expired. Does not allocate.
    bool CanShowAd() const;
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }
    const std::string& GetAdUnitID() const { return adUnitId_; }
    AdFormat Format() const { return format_; }
    // Releases the ad. Events still pending for it are dropped; an ad on screen is taken off without events.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

  protected:
    explicit FullScreenAd(const detail::AdMobLoadResult& load);
    // Puts the ad on screen (or schedules OnAdFullScreenContentFailed). Does not allocate.
    void ShowInternal(const Delegate<void(Reward)>* rewardCallback);

  private:
    friend class detail::AdServer;
    std::string adUnitId_;
    AdFormat format_;
    ResponseInfo responseInfo_;
    double expiresAt_ = 0;  // unscaled engine time
    bool shown_ = false;
    bool destroyed_ = false;
    std::shared_ptr<const void> life_;  // completions hold it weakly
};

}  // namespace platform::sdk::admob
