#pragma once
// What the six MAX full-screen units share. The SDK reports every event of a format through one set of
// shared callbacks, told apart only by the ad unit id, so a unit attaches its handlers while it needs them
// and each handler first checks that the id is one of the unit's own. Ids are tried in order until one
// loads; once every id has failed the unit stays exhausted until a shown ad is dismissed.
#include <string>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxAd.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"

class MaxFullScreenAd : public MaxAd {
  public:
    using Callbacks = platform::sdk::max::MaxSdkCallbacks;

    // The SDK's calls and shared callbacks of one format. displayed and rewardReceived may be null: the
    // format's units do not listen to them.
    struct Format {
        void (*load)(std::string_view adUnitId);
        bool (*isReady)(std::string_view adUnitId);
        void (*show)(std::string_view adUnitId, std::string_view placement);
        Callbacks::AdEvent& loaded;
        Callbacks::ErrorEvent& loadFailed;
        Callbacks::AdEvent* displayed;
        Callbacks::DisplayErrorEvent& displayFailed;
        Callbacks::AdEvent& clicked;
        Callbacks::AdEvent& hidden;
        Callbacks::AdEvent& revenuePaid;
        Callbacks::RewardEvent* rewardReceived;
    };
    static const Format& AppOpenFormat();
    static const Format& InterstitialFormat();
    static const Format& RewardedFormat();

    // A member's fixed identity and differences. loadingLine and loadedLine take {3} = the ad unit id.
    struct Setup {
        const Format& (*format)();
        AdType type;
        AdPriority priority;
        std::string_view remoteSwitchKey;  // empty: no remote switch
        bool checksAdsRemovedOnLoad;
        bool emptyListIsError;
        std::string_view showRefusedLine;
        std::string_view loadingLine;
        std::string_view loadedLine;
        bool reportsToSolarEngine;
        bool refreshIdsOnUpdate;
    };

    void InitializeAd() override;
    void LoadAd() override;
    void ShowAd() override;
    void UpdateScript() override;

  protected:
    explicit MaxFullScreenAd(const Setup& setup);

  private:
    void HandleLoaded(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleLoadFailed(const std::string& adUnitId, const platform::sdk::max::ErrorInfo& errorInfo);
    void HandleDisplayFailed(const std::string& adUnitId, const platform::sdk::max::ErrorInfo& errorInfo,
                             const platform::sdk::max::AdInfo& adInfo);
    void HandleDisplayed(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleClicked(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleHidden(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleRevenuePaid(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleRewardReceived(const std::string& adUnitId, const platform::sdk::max::Reward& reward,
                              const platform::sdk::max::AdInfo& adInfo);

    const Setup& setup_;
    const Format& format_;
    // The ad this unit showed has not paid its reward yet; the next shown ad takes its place.
    bool rewardOwed_ = false;
};
