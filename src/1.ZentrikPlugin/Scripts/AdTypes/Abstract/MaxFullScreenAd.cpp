/*
 * Drives a MAX full-screen unit from load to dismissal through a Format, a table of one format's
 * SDK functions and shared callbacks. LoadAd requests the id at Priority; HandleLoaded marks the
 * unit ready, while HandleLoadFailed moves to the next id. ShowAd presents the ad, and
 * HandleHidden starts over from the first id. The loading-cycle flag is set when a failure or
 * dismissal calls for another load, and cleared when an ad loads or the list is exhausted.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxFullScreenAd.h"

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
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

// A format's SDK calls and the shared callbacks of its class C; displayed and rewardReceived only where
// the format's units listen to them.
template <class C>
MaxFullScreenAd::Format FormatOf(void (*load)(std::string_view), bool (*isReady)(std::string_view),
                                 void (*show)(std::string_view, std::string_view),
                                 max::MaxSdkCallbacks::AdEvent* displayed,
                                 max::MaxSdkCallbacks::RewardEvent* rewardReceived) {
    // Filled by position, so the order must follow Format's fields. loaded, clicked, hidden and
    // revenuePaid have the same type, so two swapped entries would still compile.
    return {load,
            isReady,
            show,
            C::OnAdLoadedEvent,
            C::OnAdLoadFailedEvent,
            displayed,
            C::OnAdDisplayFailedEvent,
            C::OnAdClickedEvent,
            C::OnAdHiddenEvent,
            C::OnAdRevenuePaidEvent,
            rewardReceived};
}

}  // namespace

const MaxFullScreenAd::Format& MaxFullScreenAd::AppOpenFormat() {
    // Built on first use and then shared, so the reference a unit keeps stays valid. The null
    // displayed entry means app-open units skip the impression events that HandleDisplayed logs.
    static const Format format = FormatOf<Callbacks::AppOpen>(
        &max::MaxSdk::LoadAppOpenAd, &max::MaxSdk::IsAppOpenAdReady, &ShowAppOpen, nullptr, nullptr);
    return format;
}

const MaxFullScreenAd::Format& MaxFullScreenAd::InterstitialFormat() {
    using C = Callbacks::Interstitial;
    static const Format format =
        FormatOf<C>(&max::MaxSdk::LoadInterstitial, &max::MaxSdk::IsInterstitialReady, &ShowInterstitial,
                    &C::OnAdDisplayedEvent, nullptr);
    return format;
}

const MaxFullScreenAd::Format& MaxFullScreenAd::RewardedFormat() {
    using C = Callbacks::Rewarded;
    static const Format format =
        FormatOf<C>(&max::MaxSdk::LoadRewardedAd, &max::MaxSdk::IsRewardedAdReady, &ShowRewarded,
                    &C::OnAdDisplayedEvent, &C::OnAdReceivedRewardEvent);
    return format;
}

// Only fills the sets; nothing listens until BeginLoadOfNextId attaches them. setup is held by
// reference and must outlive the unit.
MaxFullScreenAd::MaxFullScreenAd(const Setup& setup)
    : MaxAd(setup.type, setup.priority), setup_(setup), format_(setup.format()) {
    loadSet_.Add(format_.loaded, AdHandler(this, &MaxFullScreenAd::HandleLoaded));
    loadSet_.Add(format_.loadFailed, ErrorHandler(this, &MaxFullScreenAd::HandleLoadFailed));
    if (format_.displayed)
        persistentSet_.Add(*format_.displayed, AdHandler(this, &MaxFullScreenAd::HandleDisplayed));
    persistentSet_.Add(format_.clicked, AdHandler(this, &MaxFullScreenAd::HandleClicked));
    persistentSet_.Add(format_.revenuePaid, AdHandler(this, &MaxFullScreenAd::HandleRevenuePaid));
    persistentSet_.Add(format_.hidden, AdHandler(this, &MaxFullScreenAd::HandleHidden));
    persistentSet_.Add(format_.displayFailed,
                       DisplayErrorHandler(this, &MaxFullScreenAd::HandleDisplayFailed));
    // Kept apart from persistentSet_ because HandleHidden detaches that one, and a reward may
    // still arrive afterwards.
    if (format_.rewardReceived)
        rewardSet_.Add(*format_.rewardReceived, RewardHandler(this, &MaxFullScreenAd::HandleRewardReceived));
}

void MaxFullScreenAd::InitializeAd() {
    InitializeUnit(setup_.emptyListIsError ? Line::Error : Line::Always, "{0} {1} {2} ID's List Is Empty");
}

void MaxFullScreenAd::UpdateScript() {
    ApplyIdentity(MediationNetwork::AppLovinMax, setup_.type, setup_.priority, setup_.refreshIdsOnUpdate);
}

void MaxFullScreenAd::LoadAd() {
    if (!PassLoadGuards(setup_.remoteSwitchKey, setup_.checksAdsRemovedOnLoad)) return;
    if (!BeginLoadOfNextId(setup_.loadingLine)) {
        SetLoadingCycleRunning(false);  // exhausted until a shown ad is dismissed
        return;
    }
    // Called last, with the handlers attached and CurrAdId set, so the result finds this unit
    // listening.
    format_.load(CurrAdId);
}

void MaxFullScreenAd::ShowAd() {
    if (!enableThisAd || AdsRemoved()) {
        LogUnit(setup_.showRefusedLine);
        return;
    }
    // AdReady stays true while the ad is on screen; the hidden or display-failed callback clears it.
    if (!format_.isReady(CurrAdId)) return;
    // Armed before the show call, so a reward raised at any point after it finds both the flag and
    // the handler in place.
    if (format_.rewardReceived) {
        rewardOwed_ = true;
        rewardSet_.Attach();
    }
    format_.show(CurrAdId, {});
}

// HasId accepts any id of this unit, not just CurrAdId, and turns away events of other units of
// the same format. The persistent set stays attached for the show that follows.
void MaxFullScreenAd::HandleLoaded(const std::string& adUnitId, const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    LogUnit(setup_.loadedLine, {adUnitId});
    SetAdReady(true);
    SetLoadingCycleRunning(false);
    loadSet_.Detach();
}

void MaxFullScreenAd::HandleLoadFailed(const std::string& adUnitId, const max::ErrorInfo& errorInfo) {
    if (!HasId(adUnitId)) return;
    LogUnit("Failed to load {0} {1} {2} ad: {3}, Error: {4}", {adUnitId, errorInfo.Message});
    // With three ids, failures at 0, 1 and 2 bring Priority to 3; the following LoadAd then finds
    // nothing to request and clears this flag again.
    SetLoadingCycleRunning(true);
    MoveToNextId();
}

// The ad was not shown, so its reward is cancelled. Loading goes on with the id after the current
// one, whereas HandleHidden returns to the first.
void MaxFullScreenAd::HandleDisplayFailed(const std::string& adUnitId, const max::ErrorInfo& errorInfo,
                                          const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    rewardOwed_ = false;
    LogUnit("Failed to display {0} {1} {2} ad: {3}, Error: {4}", {adUnitId, errorInfo.Message});
    SetLoadingCycleRunning(true);
    MoveToNextId();
}

// Interstitial and rewarded units both count under the same two event names.
void MaxFullScreenAd::HandleDisplayed(const std::string& adUnitId, const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    FirebaseSetup* firebase = FirebaseSetup::Instance();
    firebase->LogEvent("Inter_Rewarded_Impression");
    firebase->LogEvent("AppOpen_Inter_Rewarded_Impression");
}

// Clicks change no state of the unit.
void MaxFullScreenAd::HandleClicked(const std::string&, const max::AdInfo&) {}

// The load set was already dropped when the ad loaded, so only the persistent set is left to
// detach. rewardOwed_ is left alone, so a reward reported after closing is still paid.
void MaxFullScreenAd::HandleHidden(const std::string& adUnitId, const max::AdInfo&) {
    if (!HasId(adUnitId)) return;
    persistentSet_.Detach();
    // Must come before the retry: an ad that filled at Priority 2 is followed by a load from 0,
    // giving the first id another chance.
    Priority = 0;
    SetAdReady(false);
    SetLoadingCycleRunning(true);
    ScheduleLoadRetry();
}

void MaxFullScreenAd::HandleRevenuePaid(const std::string& adUnitId, const max::AdInfo& adInfo) {
    if (!HasId(adUnitId)) return;
    // The type reported is the one fixed in setup_, not the adType field.
    ReportRevenue(adUnitId, adInfo, setup_.type, setup_.reportsToSolarEngine);
}

void MaxFullScreenAd::HandleRewardReceived(const std::string& adUnitId, const max::Reward&,
                                           const max::AdInfo&) {
    // Pays at most once per show: a second report for the same ad finds the flag cleared and is
    // dropped.
    if (!HasId(adUnitId) || !rewardOwed_) return;
    // Cleared before the event is raised, so a listener that shows another ad at once does not
    // have its new claim wiped on return.
    rewardOwed_ = false;
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
}
