#pragma once
// What the MAX banner and MREC units share: created per id through the SDK, addressed by CurrAdId, the
// next id tried after a failure until the list is exhausted. The format's callbacks are not told apart by
// id here, so at most one MAX unit of a format may listen at a time.
#include <string>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxAd.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"

class MaxViewAd : public MaxAd {
  public:
    using Callbacks = platform::sdk::max::MaxSdkCallbacks;
    using Position = platform::sdk::max::BannerPosition;

    // The SDK's calls and shared callbacks of one inline format.
    struct Format {
        void (*create)(std::string_view adUnitId, Position position);
        void (*show)(std::string_view adUnitId);
        void (*hide)(std::string_view adUnitId);
        void (*destroy)(std::string_view adUnitId);
        Callbacks::AdEvent& loaded;
        Callbacks::ErrorEvent& loadFailed;
        Callbacks::AdEvent& clicked;
        Callbacks::AdEvent& revenuePaid;
        Callbacks::AdEvent& expanded;
        Callbacks::AdEvent& collapsed;
    };
    static const Format& BannerFormat();
    static const Format& MRecFormat();

    // A member's fixed identity and lines. loadingLine and loadedLine take {3} = the ad unit id; an empty
    // line is not written.
    struct Setup {
        const Format& (*format)();
        AdType type;
        std::string_view emptyListLine;
        std::string_view loadingLine;
        std::string_view loadedLine;
        std::string_view hidingLine;
        std::string_view destroyingLine;
    };

    void InitializeAd() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    void DestroyAd() override;
    void UpdateScript() override;
    // Also takes the unit's banner off the screen: nothing would be left to hide or destroy it.
    void OnDestroy() override;

  protected:
    explicit MaxViewAd(const Setup& setup);

    virtual Position ViewPosition() const = 0;
    virtual bool ShowsOnLoad() const { return false; }

  private:
    void HandleLoaded(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleLoadFailed(const std::string& adUnitId, const platform::sdk::max::ErrorInfo& errorInfo);
    void HandleRevenuePaid(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);
    void HandleIgnored(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo);

    const Setup& setup_;
    const Format& format_;
};
