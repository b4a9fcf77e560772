/*
 * Runs the load, show and reload cycle of an AdMob full-screen unit, while the SDK request and the
 * held ad object are reached through hooks such as RequestLoad, HeldAd and TakeHeldAd. LoadAd
 * requests one id; a failure moves on to the next id after a delay, and a success makes the unit
 * ready and attaches the handlers. Closing the ad, or failing to open it, starts the next load.
 * The flags onScreen_ and loadInFlight_ keep loads from overlapping a shown ad or each other, and
 * loads_ numbers the requests.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AdMobFullScreenAd.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"

namespace admob = platform::sdk::admob;

AdMobFullScreenAd::AdMobFullScreenAd(const Format& format, const Setup& setup)
    : format_(format), setup_(setup) {
    mediationNetwork = MediationNetwork::Admob;
    adType = setup.type;
    adPriority = setup.priority;
}

void AdMobFullScreenAd::InitializeAd() {
    InitializeUnit(Line::Error, "{0} {1} {2} ID's List Is Empty");
}

void AdMobFullScreenAd::UpdateScript() {
    ApplyIdentity(MediationNetwork::Admob, setup_.type, setup_.priority, setup_.refreshIdsOnUpdate);
}

void AdMobFullScreenAd::LoadAd() {
    if (!PassLoadGuards(setup_.remoteSwitchKey, true)) return;
    // Must come before ReleaseHeldAd, which would otherwise destroy the ad the user is looking at.
    if (onScreen_) {
        LogUnit("{0} {1} {2} ad is on screen; the next one loads once it has closed.");
        return;
    }
    // A second request would raise loads_ and turn the pending answer into a stale one.
    if (loadInFlight_) {
        LogUnit("{0} {1} {2} ad is still loading.");
        return;
    }
    ReleaseHeldAd();
    LogUnit(setup_.lines.loading);

    admob::AdRequest request;
    if (format_.keywordRequest) request.AddKeyword("unity-admob-sample");
    if (Priority < 0 || Priority >= IdCount()) Priority = 0;  // the list was edited since the last load
    // With isTestAd on, the same test id is requested each time, though Priority still steps
    // through adIds and so limits the number of attempts.
    const std::string_view id = isTestAd ? format_.testId : std::string_view(adIds[Priority]);
    // Set before the request, so that an answer delivered inside the call can clear it and is not
    // overwritten afterwards.
    loadInFlight_ = true;
    RequestLoad(id, request, ++loads_);
}

bool AdMobFullScreenAd::AcceptLoad(std::uint64_t load, admob::FullScreenAd* ad) const {
    // If loads_ is 5, an answer numbered 4 belongs to a superseded request: its ad, if there is
    // one, is destroyed here and the caller is told to ignore it.
    if (load == loads_) return true;
    if (ad) ad->Destroy();
    return false;
}

void AdMobFullScreenAd::OnLoadCompleted(const std::shared_ptr<admob::FullScreenAd>& ad,
                                        const admob::LoadAdError* error) {
    loadInFlight_ = false;
    // An ad that arrives together with an error counts as a failure and is destroyed.
    if (!ad || error) {
        if (ad) ad->Destroy();
        if (debugAd) {
            const std::string before = std::to_string(Priority);
            const std::string text = error ? error->ToString() : std::string();
            // This template puts the id index at {0} and the network, type and tier at {1} to {3},
            // unlike UnitText patterns, which begin with the network.
            Log(Compose(setup_.lines.loadFailed,
                        {before, ToString(mediationNetwork), ToString(adType), ToString(adPriority), text}));
        }
        ++Priority;
        // With three ids, failures at 0 and 1 schedule retries with 1 and 2. A failure at 2
        // returns to 0 and ends the cycle without a retry, so another LoadAd call is needed to
        // start again.
        if (Priority >= IdCount()) {
            Priority = 0;
            SetLoadingCycleRunning(false);
            return;
        }
        ScheduleLoadRetry();
        SetAdReady(false);
        SetLoadingCycleRunning(true);
        return;
    }

    if (debugAd) LogUnit(setup_.lines.loaded, {ad->GetResponseInfo().ToString()});
    // The next load starts from the first id again, so earlier ids keep their preference.
    Priority = 0;
    SetAdReady(true);
    SetLoadingCycleRunning(false);

    // One subscription per ad object: a new ad never inherits the old one's handlers.
    ad->OnAdFullScreenContentClosed += platform::Action(this, &AdMobFullScreenAd::HandleClosed);
    ad->OnAdFullScreenContentFailed +=
        platform::Delegate<void(const admob::AdError&)>(this, &AdMobFullScreenAd::HandleFailedToOpen);
    ad->OnAdImpressionRecorded += platform::Action(this, &AdMobFullScreenAd::HandleImpression);
    // The paid report names this very ad's response, whatever the unit holds by the time it comes.
    ad->OnAdPaid += platform::Delegate<void(const admob::AdValue&)>(
        [this, weak = std::weak_ptr<admob::FullScreenAd>(ad)](const admob::AdValue& value) {
            // The handler belongs to the ad, so a strong pointer here would keep the ad alive
            // through itself. If the ad is already gone, nothing is reported.
            if (const auto paidAd = weak.lock())
                SolarEngineSetup::Instance()->LogAdImpressionForAdmob(paidAd->GetResponseInfo(), value,
                                                                      setup_.type);
        },
        this);
}

void AdMobFullScreenAd::ShowAd() {
    if (AdsRemoved() || (setup_.showChecksInit && !isInit)) return;
    admob::FullScreenAd* ad = HeldAd();
    if (ad && ad->CanShowAd()) {
        LogUnit(setup_.lines.showing);
        ShowHeld();
        // The ad has been used up by showing it, so the unit is not ready again until another load
        // succeeds.
        SetAdReady(false);
        return;
    }
    LogUnit("{0} {1} {2} ad is not ready yet.");
}

void AdMobFullScreenAd::ShowHeld() {
    // Raised before the show call, so that a failure reported during that call can lower it; in
    // the other order the flag would stay up and block later loads.
    onScreen_ = true;
    ShowHeldAd();
}

void AdMobFullScreenAd::ReleaseHeldAd() {
    admob::FullScreenAd* ad = HeldAd();
    if (!ad) return;
    ad->Destroy();
    // Closing an ad leads through LoadAd to this point while that ad's own event may still be
    // running. Keeping the object in retiredAd_ stops it from being freed under its handler.
    retiredAd_ = TakeHeldAd();
    // Without an ad nothing can be shown, so the unit must not claim to be ready.
    SetAdReady(false);
}

void AdMobFullScreenAd::HandleClosed() {
    LogUnit("{0} {1} {2} ad full screen content closed.");
    // Must be lowered before LoadAd, which refuses while an ad is on screen.
    onScreen_ = false;
    LoadAd();
}

void AdMobFullScreenAd::HandleFailedToOpen(const admob::AdError& error) {
    onScreen_ = false;
    // Gives the subclass its turn before the failure is logged and the next load begins.
    OnBeforeFailedToOpen();
    if (debugAd)
        LogUnit("{0} {1} {2} ad failed to open full screen content with error : {3}", {error.ToString()});
    LoadAd();
}

void AdMobFullScreenAd::HandleImpression() {
    FirebaseSetup::Instance()->LogEvent("AppOpen_Inter_Rewarded_Impression");
}

// Retires the held ad as ReleaseHeldAd does, but leaves the ready flag untouched.
void AdMobFullScreenAd::OnDestroy() {
    if (admob::FullScreenAd* ad = HeldAd()) {
        ad->Destroy();
        retiredAd_ = TakeHeldAd();
    }
}
