/*
 * Runs one AdMob inline view through its life: LoadAd creates the view for the id at Priority when
 * none is held, attaches the handlers and starts the request. A failure drops the view and
 * schedules a load with the next id, until the list runs out. Show, hide and destroy requests act
 * on the held view and also set keepHidden_, which decides whether the next view created starts
 * hidden.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobViewAd.h"

#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"

namespace admob = platform::sdk::admob;

// setup is kept by reference, so it must outlive the unit.
AdMobViewAd::AdMobViewAd(const Setup& setup) : setup_(setup) {
    mediationNetwork = MediationNetwork::Admob;
    adType = setup.type;
    adPriority = AdPriority::None;
}

void AdMobViewAd::InitializeAd() {
    InitializeUnit(setup_.emptyListIsError ? Line::Error : Line::Always, setup_.emptyListLine);
}

void AdMobViewAd::UpdateScript() {
    ApplyIdentity(MediationNetwork::Admob, setup_.type, AdPriority::None, false);
}

void AdMobViewAd::CreateBannerView() {
    LogUnit(setup_.creatingLine);
    if (_bannerView) DropView();
    if (Priority < 0 || Priority >= IdCount()) Priority = 0;  // the list was edited since the last load
    CurrAdId = adIds[Priority];
    const admob::AdSize size =
        setup_.mediumRectangle ? admob::AdSize::MediumRectangle()
                               : admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
                                     admob::AdSize::FullWidth);
    // In test mode only the id given to the SDK changes; CurrAdId still holds the list's entry.
    _bannerView =
        std::make_unique<admob::BannerView>(isTestAd ? TestID : std::string_view(CurrAdId), size, adPosition);
    // A view is on screen from creation; one hidden or destroyed before it existed stays off screen.
    if (keepHidden_) _bannerView->Hide();
}

void AdMobViewAd::LoadAd() {
    if (!PassLoadGuards({}, true)) return;
    if (!_bannerView) CreateBannerView();
    // Handlers go on before the request starts, so its result cannot arrive unheard. A view that
    // is still held is reused and keeps the handlers it has.
    AttachViewHandlers();
    LogUnit("Loading {0} {1}.");
    _bannerView->LoadAd(admob::AdRequest{});
}

void AdMobViewAd::AttachViewHandlers() {
    if (viewHandlersAttached_) return;
    viewHandlersAttached_ = true;
    _bannerView->OnBannerAdLoaded += platform::Action(this, &AdMobViewAd::HandleLoaded);
    _bannerView->OnBannerAdLoadFailed +=
        platform::Delegate<void(const admob::LoadAdError&)>(this, &AdMobViewAd::HandleLoadFailed);
    _bannerView->OnAdPaid += platform::Delegate<void(const admob::AdValue&)>(this, &AdMobViewAd::HandlePaid);
}

// Mirrors AttachViewHandlers entry for entry, so change both together. It needs the view still
// held, which is why callers run it before ReleaseView.
void AdMobViewAd::DetachViewHandlers() {
    if (!viewHandlersAttached_) return;
    viewHandlersAttached_ = false;
    _bannerView->OnBannerAdLoaded -= platform::Action(this, &AdMobViewAd::HandleLoaded);
    _bannerView->OnBannerAdLoadFailed -=
        platform::Delegate<void(const admob::LoadAdError&)>(this, &AdMobViewAd::HandleLoadFailed);
    _bannerView->OnAdPaid -= platform::Delegate<void(const admob::AdValue&)>(this, &AdMobViewAd::HandlePaid);
}

void AdMobViewAd::HandleLoaded() {
    if (!_bannerView) return;
    // The next view created starts again from the first id, whichever id filled this time.
    Priority = 0;
    SetAdReady(true);
    if (debugAd)
        LogUnit(" {0} {1} loaded an ad with response : {3}", {_bannerView->GetResponseInfo().ToString()});
}

void AdMobViewAd::HandleLoadFailed(const admob::LoadAdError& error) {
    SetAdReady(false);
    if (debugAd) LogUnit("{0} {1} failed to load an ad with error : {3}", {error.ToString()});
    // With two ids, a failure at 0 moves to 1 and retries; a failure at 1 gives 2, which wraps to
    // 0 and stops.
    ++Priority;
    if (Priority >= IdCount()) {
        Priority = 0;  // the failed view stays held; no retry
        return;
    }
    // The view for the next id takes over whether this one was on screen.
    keepHidden_ = !_bannerView || !_bannerView->IsVisible();
    // Visibility has to be read before this call, which leaves _bannerView null.
    DropView();
    ScheduleLoadRetry();
}

void AdMobViewAd::HandlePaid(const admob::AdValue& adValue) {
    if (!_bannerView) return;
    SolarEngineSetup::Instance()->LogAdImpressionForAdmob(_bannerView->GetResponseInfo(), adValue,
                                                          setup_.type);
}

void AdMobViewAd::ShowAd() {
    if (AdsRemoved() || !isInit) {
        LogUnit("{0} {1} Show Called But Returned.");
        return;
    }
    // Recorded before the null check, so a show asked for too early still makes the later view
    // start visible. A refused show above leaves the earlier request standing.
    keepHidden_ = false;
    if (!_bannerView) {
        LogUnit("{0} {1} is not ready yet.");
        return;
    }
    if (!setup_.showingLine.empty()) LogUnit(setup_.showingLine);
    _bannerView->Show();  // whether or not its load has finished
}

void AdMobViewAd::HideAd() {
    keepHidden_ = true;
    if (!_bannerView) return;
    if (!setup_.hidingLine.empty()) LogUnit(setup_.hidingLine);
    _bannerView->Hide();
}

void AdMobViewAd::DestroyAd() {
    keepHidden_ = true;
    DropView();
}

void AdMobViewAd::DropView() {
    if (!_bannerView) return;
    DetachViewHandlers();
    LogUnit(setup_.destroyingLine);
    ReleaseView();
    SetAdReady(false);
}

void AdMobViewAd::ReleaseView() {
    _bannerView->Destroy();
    // The move frees the previously retired view and leaves _bannerView null, which the other
    // methods read as no view held.
    retiredView_ = std::move(_bannerView);
}

void AdMobViewAd::OnDestroy() {
    if (_bannerView) {
        DetachViewHandlers();
        ReleaseView();
    }
}
