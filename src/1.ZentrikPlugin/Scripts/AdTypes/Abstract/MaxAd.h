#pragma once
// What the MAX full-screen and inline units share. A load attaches two sets of handlers to the format's
// shared callbacks: the load set, dropped once the load is over, and the persistent set, kept while an ad
// is held. Ids are tried in list order, the next one after each failure.
#include <string>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/SdkCallbackSet.h"
#include "platform/sdk/max/MaxTypes.h"

class MaxAd : public AbstractAd {
  public:
    void OnDestroy() override;

  protected:
    MaxAd(AdType type, AdPriority priority);

    // Takes the id at Priority as CurrAdId, writes loadingLine ({3} = the id) and attaches both sets. With
    // the list exhausted it writes so instead and answers false.
    bool BeginLoadOfNextId(std::string_view loadingLine);
    // After a failure: both sets detached, no ad ready, the next id tried after nextAdLoadDelay.
    void MoveToNextId();
    void DetachAll();
    // An impression's revenue goes to Firebase and, when toSolarEngine, to SolarEngine as of type.
    static void ReportRevenue(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo,
                              AdType type, bool toSolarEngine);

    // Filled by the member's constructor.
    SdkCallbackSet loadSet_;
    SdkCallbackSet persistentSet_;
    // Rewarded members: the reward handler, attached from the first show until the unit is destroyed.
    // Networks may report a reward after the ad has closed, when the persistent set is already gone.
    SdkCallbackSet rewardSet_;
};
