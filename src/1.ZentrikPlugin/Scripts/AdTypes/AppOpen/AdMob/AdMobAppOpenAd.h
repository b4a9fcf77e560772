#pragma once
// The AdMob app-open format (the Splash ad type) of both tiers.
#include <memory>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobFullScreenAd.h"
#include "platform/sdk/admob/AppOpenAd.h"

class AdMobAppOpenAd : public AdMobFullScreenAd {
  public:
    static constexpr std::string_view TestID = "ca-app-pub-3940256099942544/3419835294";

  protected:
    explicit AdMobAppOpenAd(const Setup& setup);

    platform::sdk::admob::FullScreenAd* HeldAd() const override { return _appOpenAd.get(); }
    std::shared_ptr<platform::sdk::admob::FullScreenAd> TakeHeldAd() override {
        return std::move(_appOpenAd);
    }
    void ShowHeldAd() override;
    void RequestLoad(std::string_view adUnitId, const platform::sdk::admob::AdRequest& request,
                     std::uint64_t load) override;

    std::shared_ptr<platform::sdk::admob::AppOpenAd>
        _appOpenAd;  // the loaded ad, empty until a load succeeds
};
