/*
 * Holds one loaded interstitial for the shared full-screen logic, which reaches it through the
 * protected overrides; the tiers derive from this class and supply their own Setup.
 */
#pragma once
// The AdMob interstitial format of both tiers.
#include <memory>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobFullScreenAd.h"
#include "platform/sdk/admob/InterstitialAd.h"

class AdMobInterstitialAd : public AdMobFullScreenAd {
  public:
    static constexpr std::string_view TestID = "ca-app-pub-3940256099942544/1033173712";

  protected:
    explicit AdMobInterstitialAd(const Setup& setup);

    platform::sdk::admob::FullScreenAd* HeldAd() const override { return _interstitialAd.get(); }
    // Moves the pointer out, so _interstitialAd is empty afterwards and HeldAd returns null until
    // the slot is filled again.
    std::shared_ptr<platform::sdk::admob::FullScreenAd> TakeHeldAd() override {
        return std::move(_interstitialAd);
    }
    void ShowHeldAd() override;
    void RequestLoad(std::string_view adUnitId, const platform::sdk::admob::AdRequest& request,
                     std::uint64_t load) override;

    std::shared_ptr<platform::sdk::admob::InterstitialAd>
        _interstitialAd;  // the loaded ad, empty until a load succeeds
};
