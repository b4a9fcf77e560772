/*
 * Holds the id walk and handler bookkeeping common to the MAX units. BeginLoadOfNextId picks the
 * id and attaches both sets before the caller starts the SDK request; MoveToNextId undoes that
 * after a failure and schedules another try.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxAd.h"

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"

MaxAd::MaxAd(AdType type, AdPriority priority) {
    mediationNetwork = MediationNetwork::AppLovinMax;
    adType = type;
    adPriority = priority;
}

void MaxAd::OnDestroy() {
    DetachAll();
    rewardSet_.Detach();
}

void MaxAd::DetachAll() {
    loadSet_.Detach();
    persistentSet_.Detach();
}

bool MaxAd::BeginLoadOfNextId(std::string_view loadingLine) {
    if (Priority < 0 || Priority >= IdCount()) {
        LogUnit("No more {0} {1} {2} IDs to try.");
        return false;
    }
    CurrAdId = adIds[Priority];
    LogUnit(loadingLine, {CurrAdId});
    loadSet_.Attach();
    persistentSet_.Attach();
    return true;
}

void MaxAd::MoveToNextId() {
    DetachAll();
    SetAdReady(false);
    // Not wrapped here: with two ids, a failure at 1 leaves 2, and the next BeginLoadOfNextId then
    // answers false.
    ++Priority;
    ScheduleLoadRetry();
}

void MaxAd::ReportRevenue(const std::string& adUnitId, const platform::sdk::max::AdInfo& adInfo, AdType type,
                          bool toSolarEngine) {
    FirebaseSetup::Instance()->LogAdImpressionForAppLovinMax(adUnitId, adInfo);
    if (toSolarEngine) SolarEngineSetup::Instance()->LogAdImpressionForMax(adInfo, type);
}
