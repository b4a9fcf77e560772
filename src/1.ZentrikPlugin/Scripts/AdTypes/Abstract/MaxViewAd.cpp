#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/MaxViewAd.h"

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"
#include "platform/sdk/max/MaxSdk.h"

namespace max = platform::sdk::max;

namespace {
using AdHandler = max::MaxSdkCallbacks::AdEvent::Handler;
using ErrorHandler = max::MaxSdkCallbacks::ErrorEvent::Handler;
}  // namespace

const MaxViewAd::Format& MaxViewAd::BannerFormat() {
    using C = Callbacks::Banner;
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

MaxViewAd::MaxViewAd(const Setup& setup) : setup_(setup), format_(setup.format()) {
    mediationNetwork = MediationNetwork::AppLovinMax;
    adType = setup.type;
    adPriority = AdPriority::None;
}

void MaxViewAd::InitializeAd() {
    InitializeUnit(Line::Always, setup_.emptyListLine);
}

void MaxViewAd::UpdateScript() {
    ApplyIdentity(MediationNetwork::AppLovinMax, setup_.type, AdPriority::None, false);
}

void MaxViewAd::LoadAd() {
    if (!PassLoadGuards({}, true)) return;
    if (Priority < 0 || Priority >= IdCount()) {
        LogUnit("No more {0} {1} {2} IDs to try.");
        return;
    }
    CurrAdId = adIds[Priority];
    LogUnit(setup_.loadingLine, {CurrAdId});
    AttachLoadSet();
    AttachPersistentSet();
    format_.create(CurrAdId, ViewPosition());
}

void MaxViewAd::ShowAd() {
    if (AdsRemoved() || !isInit) {
        LogUnit("{0} {1} Show Called But Returned.");
        return;
    }
    if (CurrAdId.empty()) {
        LogUnit("{0} {1} Show Called But Returned Due To Not Ad Unit Found.");
        return;
    }
    format_.show(CurrAdId);
    LogUnit("Showing {0} {1} {2} ad.");
}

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
    DetachLoadSet();
    DetachPersistentSet();
    if (!setup_.destroyingLine.empty()) LogUnit(setup_.destroyingLine);
    format_.destroy(CurrAdId);
    SetAdReady(false);
}

void MaxViewAd::OnDestroy() {
    DetachLoadSet();
    DetachPersistentSet();
}

void MaxViewAd::AttachLoadSet() {
    if (loadSetAttached_) return;
    loadSetAttached_ = true;
    format_.loaded += AdHandler(this, &MaxViewAd::HandleLoaded);
    format_.loadFailed += ErrorHandler(this, &MaxViewAd::HandleLoadFailed);
}

void MaxViewAd::DetachLoadSet() {
    if (!loadSetAttached_) return;
    loadSetAttached_ = false;
    format_.loaded -= AdHandler(this, &MaxViewAd::HandleLoaded);
    format_.loadFailed -= ErrorHandler(this, &MaxViewAd::HandleLoadFailed);
}

void MaxViewAd::AttachPersistentSet() {
    if (persistentSetAttached_) return;
    persistentSetAttached_ = true;
    format_.clicked += AdHandler(this, &MaxViewAd::HandleIgnored);
    format_.revenuePaid += AdHandler(this, &MaxViewAd::HandleRevenuePaid);
    format_.expanded += AdHandler(this, &MaxViewAd::HandleIgnored);
    format_.collapsed += AdHandler(this, &MaxViewAd::HandleIgnored);
}

void MaxViewAd::DetachPersistentSet() {
    if (!persistentSetAttached_) return;
    persistentSetAttached_ = false;
    format_.clicked -= AdHandler(this, &MaxViewAd::HandleIgnored);
    format_.revenuePaid -= AdHandler(this, &MaxViewAd::HandleRevenuePaid);
    format_.expanded -= AdHandler(this, &MaxViewAd::HandleIgnored);
    format_.collapsed -= AdHandler(this, &MaxViewAd::HandleIgnored);
}

void MaxViewAd::HandleLoaded(const std::string& adUnitId, const max::AdInfo&) {
    LogUnit(setup_.loadedLine, {adUnitId});
    SetAdReady(true);
    DetachLoadSet();
    if (ShowsOnLoad()) ShowAd();
}

void MaxViewAd::HandleLoadFailed(const std::string& adUnitId, const max::ErrorInfo& errorInfo) {
    DetachLoadSet();
    DetachPersistentSet();
    SetAdReady(false);
    ++Priority;
    if (debugAd)
        Log(Compose("Failed to load {0} {1} : {2}, Error: {3}",
                    {ToString(mediationNetwork), ToString(adType), adUnitId, errorInfo.Message}));
    ScheduleLoadRetry();
}

void MaxViewAd::HandleRevenuePaid(const std::string& adUnitId, const max::AdInfo& adInfo) {
    FirebaseSetup::Instance()->LogAdImpressionForAppLovinMax(adUnitId, adInfo);
    SolarEngineSetup::Instance()->LogAdImpressionForMax(adInfo, setup_.type);
}

void MaxViewAd::HandleIgnored(const std::string&, const max::AdInfo&) {}
