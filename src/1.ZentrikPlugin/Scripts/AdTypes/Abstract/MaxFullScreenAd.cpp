#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"
#include "platform/sdk/max/MaxSdk.h"

namespace max = platform::sdk::max;

namespace {

using AdHandler = max::MaxSdkCallbacks::AdEvent::Handler;
using ErrorHandler = max::MaxSdkCallbacks::ErrorEvent::Handler;
using DisplayErrorHandler = max::MaxSdkCallbacks::DisplayErrorEvent::Handler;
using RewardHandler = max::MaxSdkCallbacks::RewardEvent::Handler;

void ShowAppOpen(std::string_view id, std::string_view placement) {
    max::MaxSdk::ShowAppOpenAd(id, placement);
}
void ShowInterstitial(std::string_view id, std::string_view placement) {
    max::MaxSdk::ShowInterstitial(id, placement);
}
void ShowRewarded(std::string_view id, std::string_view placement) {
    max::MaxSdk::ShowRewardedAd(id, placement);
}

}  // namespace

const MaxFullScreenAd::Format& MaxFullScreenAd::AppOpenFormat() {
    using C = Callbacks::AppOpen;
    static const Format format{&max::MaxSdk::LoadAppOpenAd,
                               &max::MaxSdk::IsAppOpenAdReady,
                               &ShowAppOpen,
                               C::OnAdLoadedEvent,
                               C::OnAdLoadFailedEvent,
                               nullptr,
                               C::OnAdDisplayFailedEvent,
                               C::OnAdClickedEvent,
                               C::OnAdHiddenEvent,
                               C::OnAdRevenuePaidEvent,
                               nullptr};
    return format;
}

const MaxFullScreenAd::Format& MaxFullScreenAd::InterstitialFormat() {
    using C = Callbacks::Interstitial;
    static const Format format{&max::MaxSdk::LoadInterstitial,
                               &max::MaxSdk::IsInterstitialReady,
                               &ShowInterstitial,
                               C::OnAdLoadedEvent,
                               C::OnAdLoadFailedEvent,
                               &C::OnAdDisplayedEvent,
                               C::OnAdDisplayFailedEvent,
                               C::OnAdClickedEvent,
                               C::OnAdHiddenEvent,
                               C::OnAdRevenuePaidEvent,
                               nullptr};
    return format;
}

const MaxFullScreenAd::Format& MaxFullScreenAd::RewardedFormat() {
    using C = Callbacks::Rewarded;
    static const Format format{&max::MaxSdk::LoadRewardedAd,
                               &max::MaxSdk::IsRewardedAdReady,
                               &ShowRewarded,
                               C::OnAdLoadedEvent,
                               C::OnAdLoadFailedEvent,
                               &C::OnAdDisplayedEvent,
                               C::OnAdDisplayFailedEvent,
                               C::OnAdClickedEvent,
                               C::OnAdHiddenEvent,
                               C::OnAdRevenuePaidEvent,
                               &C::OnAdReceivedRewardEvent};
    return format;
}

MaxFullScreenAd::MaxFullScreenAd(const Setup& setup) : setup_(setup), format_(setup.format()) {
    mediationNetwork = MediationNetwork::AppLovinMax;
    adType = setup.type;
    adPriority = setup.priority;
}

void MaxFullScreenAd::InitializeAd() {
    InitializeUnit(setup_.emptyListIsError ? Line::Error : Line::Always, "{0} {1} {2} ID's List Is Empty");
}

void MaxFullScreenAd::UpdateScript() {
    ApplyIdentity(MediationNetwork::AppLovinMax, setup_.type, setup_.priority, setup_.refreshIdsOnUpdate);
}

void MaxFullScreenAd::LoadAd() {
    if (!PassLoadGuards(setup_.remoteSwitchKey, setup_.checksAdsRemovedOnLoad)) return;
    if (Priority < 0 || Priority >= IdCount()) {
        SetLoadingCycleRunning(false);
        LogUnit("No more {0} {1} {2} IDs to try.");
        return;
    }
    CurrAdId = adIds[Priority];
    LogUnit(setup_.loadingLine, {CurrAdId});
    AttachLoadSet();
    AttachPersistentSet();
    format_.load(CurrAdId);
}

void MaxFullScreenAd::ShowAd() {
    if (!enableThisAd || AdsRemoved()) {
        LogUnit(setup_.showRefusedLine);
        return;
    }
    // AdReady stays true while the ad is on screen; the hidden or display-failed callback clears it.
    if (format_.isReady(CurrAdId)) format_.show(CurrAdId, {});
}

void MaxFullScreenAd::OnDestroy() {
    DetachLoadSet();
    DetachPersistentSet();
}

void MaxFullScreenAd::AttachLoadSet() {
    if (loadSetAttached_) return;
    loadSetAttached_ = true;
    format_.loaded += AdHandler(this, &MaxFullScreenAd::HandleLoaded);
    format_.loadFailed += ErrorHandler(this, &MaxFullScreenAd::HandleLoadFailed);
}

void MaxFullScreenAd::DetachLoadSet() {
    if (!loadSetAttached_) return;
    loadSetAttached_ = false;
    format_.loaded -= AdHandler(this, &MaxFullScreenAd::HandleLoaded);
    format_.loadFailed -= ErrorHandler(this, &MaxFullScreenAd::HandleLoadFailed);
}

void MaxFullScreenAd::AttachPersistentSet() {
    if (persistentSetAttached_) return;
    persistentSetAttached_ = true;
    if (format_.displayed) *format_.displayed += AdHandler(this, &MaxFullScreenAd::HandleDisplayed);
    format_.clicked += AdHandler(this, &MaxFullScreenAd::HandleClicked);
    format_.revenuePaid += AdHandler(this, &MaxFullScreenAd::HandleRevenuePaid);
    format_.hidden += AdHandler(this, &MaxFullScreenAd::HandleHidden);
    format_.displayFailed += DisplayErrorHandler(this, &MaxFullScreenAd::HandleDisplayFailed);
    if (format_.rewardReceived)
        *format_.rewardReceived += RewardHandler(this, &MaxFullScreenAd::HandleRewardReceived);
}

void MaxFullScreenAd::DetachPersistentSet() {
    if (!persistentSetAttached_) return;
    persistentSetAttached_ = false;
    if (format_.displayed) *format_.displayed -= AdHandler(this, &MaxFullScreenAd::HandleDisplayed);
    format_.clicked -= AdHandler(this, &MaxFullScreenAd::HandleClicked);
    format_.revenuePaid -= AdHandler(this, &MaxFullScreenAd::HandleRevenuePaid);
    format_.hidden -= AdHandler(this, &MaxFullScreenAd::HandleHidden);
    format_.displayFailed -= DisplayErrorHandler(this, &MaxFullScreenAd::HandleDisplayFailed);
    if (format_.rewardReceived)
        *format_.rewardReceived -= RewardHandler(this, &MaxFullScreenAd::HandleRewardReceived);
}

void MaxFullScreenAd::MoveToNextId() {
    DetachLoadSet();
    DetachPersistentSet();
    SetAdReady(false);
    SetLoadingCycleRunning(true);
    ++Priority;
    ScheduleLoadRetry();
}

void MaxFullScreenAd::HandleLoaded(const std::string& adUnitId, const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    LogUnit(setup_.loadedLine, {adUnitId});
    SetAdReady(true);
    SetLoadingCycleRunning(false);
    DetachLoadSet();
}

void MaxFullScreenAd::HandleLoadFailed(const std::string& adUnitId, const max::ErrorInfo& errorInfo) {
    if (!HasId(adUnitId)) return;
    LogUnit("Failed to load {0} {1} {2} ad: {3}, Error: {4}", {adUnitId, errorInfo.Message});
    MoveToNextId();
}

void MaxFullScreenAd::HandleDisplayFailed(const std::string& adUnitId, const max::ErrorInfo& errorInfo,
                                          const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    LogUnit("Failed to display {0} {1} {2} ad: {3}, Error: {4}", {adUnitId, errorInfo.Message});
    MoveToNextId();
}

void MaxFullScreenAd::HandleDisplayed(const std::string& adUnitId, const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    FirebaseSetup* firebase = FirebaseSetup::Instance();
    firebase->LogEvent("Inter_Rewarded_Impression");
    firebase->LogEvent("AppOpen_Inter_Rewarded_Impression");
}

void MaxFullScreenAd::HandleClicked(const std::string&, const max::AdInfo&) {}

void MaxFullScreenAd::HandleHidden(const std::string& adUnitId, const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    DetachPersistentSet();
    Priority = 0;
    SetAdReady(false);
    SetLoadingCycleRunning(true);
    ScheduleLoadRetry();
}

void MaxFullScreenAd::HandleRevenuePaid(const std::string& adUnitId, const max::AdInfo& adInfo) {
    if (!HasId(adUnitId)) return;
    FirebaseSetup::Instance()->LogAdImpressionForAppLovinMax(adUnitId, adInfo);
    if (setup_.reportsToSolarEngine) SolarEngineSetup::Instance()->LogAdImpressionForMax(adInfo, setup_.type);
}

void MaxFullScreenAd::HandleRewardReceived(const std::string& adUnitId, const max::Reward&,
                                           const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
}
