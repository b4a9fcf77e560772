/*
 * Runs a MAX inline unit, whose view lives in the SDK and is reached by ad unit id rather than by
 * an object held here. LoadAd creates the view for the id at Priority; HandleLoaded marks it ready
 * and may show it at once, and HandleLoadFailed goes on to the next id. CurrAdId is the link
 * between the calls: show, hide and destroy all act on the id chosen last.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxViewAd.h"

#include "platform/sdk/max/MaxSdk.h"

namespace max = platform::sdk::max;

namespace {
using AdHandler = max::MaxSdkCallbacks::AdEvent::Handler;
using ErrorHandler = max::MaxSdkCallbacks::ErrorEvent::Handler;
}  // namespace

const MaxViewAd::Format& MaxViewAd::BannerFormat() {
    using C = Callbacks::Banner;
    // Filled by position: show, hide and destroy share one signature and five of the callbacks one
    // type, so a wrong order would still compile.
    static const Format format{&max::MaxSdk::CreateBanner, &max::MaxSdk::ShowBanner,
                               &max::MaxSdk::HideBanner,   &max::MaxSdk::DestroyBanner,
                               C::OnAdLoadedEvent,         C::OnAdLoadFailedEvent,
                               C::OnAdClickedEvent,        C::OnAdRevenuePaidEvent,
                               C::OnAdExpandedEvent,       C::OnAdCollapsedEvent};
    return format;
}

const MaxViewAd::Format& MaxViewAd::MRecFormat() {
    using C = Callbacks::MRec;
    static const Format format{&max::MaxSdk::CreateMRec,  &max::MaxSdk::ShowMRec,  &max::MaxSdk::HideMRec,
                               &max::MaxSdk::DestroyMRec, C::OnAdLoadedEvent,      C::OnAdLoadFailedEvent,
                               C::OnAdClickedEvent,       C::OnAdRevenuePaidEvent, C::OnAdExpandedEvent,
                               C::OnAdCollapsedEvent};
    return format;
}

// Handlers are only registered in the sets here; the first load attaches them. setup must outlive
// the unit, which keeps a reference to it.
MaxViewAd::MaxViewAd(const Setup& setup)
    : MaxAd(setup.type, AdPriority::None), setup_(setup), format_(setup.format()) {
    loadSet_.Add(format_.loaded, AdHandler(this, &MaxViewAd::HandleLoaded));
    loadSet_.Add(format_.loadFailed, ErrorHandler(this, &MaxViewAd::HandleLoadFailed));
    persistentSet_.Add(format_.clicked, AdHandler(this, &MaxViewAd::HandleIgnored));
    persistentSet_.Add(format_.revenuePaid, AdHandler(this, &MaxViewAd::HandleRevenuePaid));
    persistentSet_.Add(format_.expanded, AdHandler(this, &MaxViewAd::HandleIgnored));
    persistentSet_.Add(format_.collapsed, AdHandler(this, &MaxViewAd::HandleIgnored));
}

void MaxViewAd::InitializeAd() {
    InitializeUnit(Line::Always, setup_.emptyListLine);
}

void MaxViewAd::UpdateScript() {
    ApplyIdentity(MediationNetwork::AppLovinMax, setup_.type, AdPriority::None, false);
}

void MaxViewAd::LoadAd() {
    if (!PassLoadGuards({}, true)) return;
    // Creating the view is what starts its load, so there is no separate load call. With the list
    // exhausted, nothing is created.
    if (BeginLoadOfNextId(setup_.loadingLine)) format_.create(CurrAdId, ViewPosition());
}

void MaxViewAd::ShowAd() {
    if (AdsRemoved() || !isInit) {
        LogUnit("{0} {1} Show Called But Returned.");
        return;
    }
    // CurrAdId stays empty until a load has picked an id. Readiness is not required here, so a
    // view still loading can be shown.
    if (CurrAdId.empty()) {
        LogUnit("{0} {1} Show Called But Returned Due To Not Ad Unit Found.");
        return;
    }
    format_.show(CurrAdId);
    LogUnit("Showing {0} {1} {2} ad.");
}

// Unlike ShowAd, this needs a loaded ad; a hide asked for while the view is still loading is
// refused and not remembered.
void MaxViewAd::HideAd() {
    if (!isInit || !AdReady()) {
        LogUnit("Hiding {0} {1} {2} ad Failed Because it is Not Initialized.");
        return;
    }
    if (CurrAdId.empty()) {
        LogUnit("{0} {1} Hide Called But Returned Due To Not Ad Unit Found.");
        return;
    }
    if (!setup_.hidingLine.empty()) LogUnit(setup_.hidingLine);
    format_.hide(CurrAdId);
}

void MaxViewAd::DestroyAd() {
    if (!isInit || !AdReady()) {
        LogUnit("Destroying {0} {1} {2} ad Failed Because it is Not Initialized.");
        return;
    }
    // Handlers go first, so nothing the SDK reports during or after the destroy reaches this unit.
    DetachAll();
    if (!setup_.destroyingLine.empty()) LogUnit(setup_.destroyingLine);
    format_.destroy(CurrAdId);
    SetAdReady(false);
}

void MaxViewAd::OnDestroy() {
    MaxAd::OnDestroy();
    // Tests the id rather than AdReady, so a view that was created but has not finished loading is
    // destroyed too.
    if (!CurrAdId.empty()) format_.destroy(CurrAdId);
}

void MaxViewAd::HandleLoaded(const std::string& adUnitId, const max::AdInfo&) {
    LogUnit(setup_.loadedLine, {adUnitId});
    SetAdReady(true);
    // Later loaded or failed events of the same view no longer reach the unit, so they neither
    // show it again nor advance Priority.
    loadSet_.Detach();
    // ShowAd still applies its own checks, so a view that loads after ads were removed is not
    // shown.
    if (ShowsOnLoad()) ShowAd();
}

void MaxViewAd::HandleLoadFailed(const std::string& adUnitId, const max::ErrorInfo& errorInfo) {
    // Compose receives the full argument list here, so {2} is the ad unit id and {3} the error. In
    // LogUnit templates {2} is the tier and the extra values start at {3}.
    if (debugAd)
        Log(Compose("Failed to load {0} {1} : {2}, Error: {3}",
                    {ToString(mediationNetwork), ToString(adType), adUnitId, errorInfo.Message}));
    MoveToNextId();
}

void MaxViewAd::HandleRevenuePaid(const std::string& adUnitId, const max::AdInfo& adInfo) {
    // The id is passed on as reported, without a check that it belongs to this unit.
    ReportRevenue(adUnitId, adInfo, setup_.type, /*toSolarEngine=*/true);
}

void MaxViewAd::HandleIgnored(const std::string&, const max::AdInfo&) {}
