#pragma once
// AppOpen ad of the simulated Google Mobile Ads SDK: Load it, then Show it once (see FullScreenAd).
#include <memory>
#include <string_view>

#include "platform/core/Delegate.h"
#include "platform/sdk/admob/FullScreenAd.h"

namespace platform::sdk::admob {

class AppOpenAd : public FullScreenAd {
  public:
    // Exactly one of ad and error is set. Called once, later, on the main thread; skipped when the
    // delegate's target or owner is gone by then.
    using LoadCallback = Delegate<void(std::shared_ptr<AppOpenAd> ad, const LoadAdError* error)>;

    // Asks the sandbox for an ad of this id: fill or no fill, after the id's latency.
    static void Load(std::string_view adUnitId, const AdRequest& request, LoadCallback adLoadCallback);

    // Shows the ad; a second show, or a show while another full-screen ad is up, fails through
    // OnAdFullScreenContentFailed. Does not allocate.
    void Show() { ShowInternal(nullptr); }

    explicit AppOpenAd(const detail::AdMobLoadResult& load) : FullScreenAd(load) {}
};

}  // namespace platform::sdk::admob
