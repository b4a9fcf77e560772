// AdServer
//   1. load decisions and what a filled load carries (response info, paid values)
//   2. the full-screen ad on screen: show, timeline (opened, impression, paid, reward, closed), close
//   3. AdMob banner views
//   4. MAX: initialisation, full-screen ads by id, banner and MREC views
//   5. countdown, refresh and placements for the renderer
#include "platform/sdk/detail/AdServer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"
#include "platform/sdk/detail/SdkRuntime.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"

namespace platform::sdk::detail {

namespace {

// A value outside the enum falls through to the empty string, so AdInfo::AdFormat is then blank.
const char* MaxFormatName(AdKind kind) {
    switch (kind) {
        case AdKind::AppOpen:
            return "APPOPEN";
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MRec:
            return "MREC";
    }
    return "";
}

// Lets shown_ hold AdMob and MAX ads under one type. A format outside the listed ones counts as an
// interstitial.
AdKind KindOf(admob::AdFormat format) {
    switch (format) {
        case admob::AdFormat::AppOpen:
            return AdKind::AppOpen;
        case admob::AdFormat::Interstitial:
            return AdKind::Interstitial;
        case admob::AdFormat::Rewarded:
            return AdKind::Rewarded;
        case admob::AdFormat::Banner:
            return AdKind::Banner;
        case admob::AdFormat::MediumRectangle:
            return AdKind::MRec;
    }
    return AdKind::Interstitial;
}

// Pointers to the static events of one MAX format, for code that learns the kind only at run time.
// An entry is null where the format has no such event.
struct MaxEvents {
    max::MaxSdkCallbacks::AdEvent* loaded;
    max::MaxSdkCallbacks::ErrorEvent* loadFailed;
    max::MaxSdkCallbacks::AdEvent* displayed;
    max::MaxSdkCallbacks::DisplayErrorEvent* displayFailed;
    max::MaxSdkCallbacks::AdEvent* clicked;
    max::MaxSdkCallbacks::AdEvent* hidden;
    max::MaxSdkCallbacks::AdEvent* revenuePaid;
};

// The initialisers must follow the field order of MaxEvents: five of the fields share the type
// AdEvent*, so swapping two of them would still compile and raise the wrong event.
template <class F>
MaxEvents FullScreenEventsOf() {
    return {&F::OnAdLoadedEvent,        &F::OnAdLoadFailedEvent, &F::OnAdDisplayedEvent,
            &F::OnAdDisplayFailedEvent, &F::OnAdClickedEvent,    &F::OnAdHiddenEvent,
            &F::OnAdRevenuePaidEvent};
}

// Views are never displayed full screen nor hidden by the player.
template <class F>
MaxEvents ViewEventsOf() {
    return {&F::OnAdLoadedEvent,     &F::OnAdLoadFailedEvent, nullptr, nullptr, &F::OnAdClickedEvent, nullptr,
            &F::OnAdRevenuePaidEvent};
}

// Banner and MRec come back with displayed, displayFailed and hidden null, so the show and close
// steps need a full-screen kind.
MaxEvents EventsOf(AdKind kind) {
    using C = max::MaxSdkCallbacks;
    switch (kind) {
        case AdKind::Interstitial:
            return FullScreenEventsOf<C::Interstitial>();
        case AdKind::Rewarded:
            return FullScreenEventsOf<C::Rewarded>();
        case AdKind::AppOpen:
            return FullScreenEventsOf<C::AppOpen>();
        case AdKind::Banner:
            return ViewEventsOf<C::Banner>();
        case AdKind::MRec:
            return ViewEventsOf<C::MRec>();
    }
    return {};
}

// Top-left corner of a w x h placement on a W x H screen.
void PlaceAdMob(admob::AdPosition p, int W, int H, int w, int h, int& x, int& y) {
    using P = admob::AdPosition;
    // Starts centred on both axes; the tests below then move only the axis that the position pins
    // to an edge. On a 360 x 800 screen, a 320 x 50 view at Bottom keeps x = (360 - 320) / 2 = 20
    // and gets y = 800 - 50 = 750.
    x = (W - w) / 2;
    y = (H - h) / 2;
    if (p == P::TopLeft || p == P::BottomLeft) x = 0;
    if (p == P::TopRight || p == P::BottomRight) x = W - w;
    if (p == P::Top || p == P::TopLeft || p == P::TopRight) y = 0;
    if (p == P::Bottom || p == P::BottomLeft || p == P::BottomRight) y = H - h;
}

// Same scheme as PlaceAdMob. CenterLeft and CenterRight pin x only: a 320 x 50 view on a 360 x 800
// screen at CenterRight lands at x = 40, y = 375.
void PlaceMax(max::BannerPosition p, int W, int H, int w, int h, int& x, int& y) {
    using P = max::BannerPosition;
    x = (W - w) / 2;
    y = (H - h) / 2;
    if (p == P::TopLeft || p == P::CenterLeft || p == P::BottomLeft) x = 0;
    if (p == P::TopRight || p == P::CenterRight || p == P::BottomRight) x = W - w;
    if (p == P::TopLeft || p == P::TopCenter || p == P::TopRight) y = 0;
    if (p == P::BottomLeft || p == P::BottomCenter || p == P::BottomRight) y = H - h;
}

}  // namespace

// BeginShow overwrites the two strings with assign, which needs no new memory for ids and
// placements of up to 64 characters.
AdServer::AdServer(SdkRuntime& runtime) : runtime_(runtime) {
    shown_.adUnitId.reserve(64);
    shown_.placement.reserve(64);
    maxAds_.reserve(16);
}

// ---------------------------------------------------------------------------------------------------------
// 1. Load decisions

bool AdServer::NetworkAvailable() const {
    return runtime_.NetworkAvailable();
}

// Returns a reference into the live settings, or the defaults for an id without an entry. Deferred
// steps look it up again instead of keeping it, so changed settings apply from the next step on,
// even to an ad already on screen.
const AdUnitBehaviour& AdServer::Behaviour(std::string_view adUnitId) const {
    const auto& units = runtime_.settings.adUnits;
    auto it = units.find(adUnitId);
    return it != units.end() ? it->second : runtime_.settings.defaults;
}

// Settles the outcome at the time of the request; the caller waits out the latency and then
// reports it. Codes for both networks are filled in together and each caller reads its own. The
// empty id is tested first, so it counts as an invalid request even when offline.
AdServer::Decision AdServer::DecideLoad(AdNetwork network, AdKind kind, std::string_view adUnitId,
                                        const std::vector<std::string>& keywords) {
    const AdUnitBehaviour b = runtime_.settings.For(adUnitId);
    Decision d;
    d.latency = b.latencySeconds;
    if (adUnitId.empty()) {
        d.admobCode = static_cast<int>(admob::LoadAdErrorCode::InvalidRequest);
        d.message = "Invalid request: the ad unit id is empty.";
        d.maxCode = max::ErrorCode::InvalidAdUnitId;
    } else if (!NetworkAvailable()) {
        d.admobCode = static_cast<int>(admob::LoadAdErrorCode::NetworkError);
        d.message = "Network error.";
        d.maxCode = max::ErrorCode::NoNetwork;
    } else {
        bool fill = b.fill;
        // A rate of 1 or more fills without drawing, which leaves the sequence of rng_ untouched.
        // The draw lies in [0, 1): at a rate of 0.3, a draw of 0.25 fills and 0.3 does not, and a
        // rate of 0 never fills.
        if (fill && b.fillRate < 1.0)
            fill = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < b.fillRate;
        d.filled = fill;
        if (!fill) {
            d.admobCode = static_cast<int>(admob::LoadAdErrorCode::NoFill);
            d.message = "No fill.";
            d.maxCode = max::ErrorCode::NoFill;
        }
    }
    // Logged after the decision so that the record carries the outcome; requests that fail are
    // logged as well.
    loads_.push_back({network, kind, std::string(adUnitId), keywords, runtime_.Now(), d.filled});
    return d;
}

// Takes a new number on each call, so two loads of one unit get different response ids.
// MakeMaxInfo draws from the same counter, so the AdMob numbers have gaps when both networks are
// in use.
admob::ResponseInfo AdServer::MakeResponseInfo(std::string_view adUnitId) {
    const AdUnitBehaviour& b = Behaviour(adUnitId);
    std::string responseId = fmt::format("sandbox-response-{}", nextResponse_++);
    if (!b.adapterInfo) return admob::ResponseInfo(std::move(responseId), std::nullopt);
    admob::AdapterResponseInfo info;
    info.AdapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
    // Without a configured name the source is AdMob itself. A name such as "Foo" gives the source
    // id sandbox-source-Foo and the instance name "Foo (default)".
    info.AdSourceName = b.networkName.empty() ? "AdMob Network" : b.networkName;
    info.AdSourceId =
        b.networkName.empty() ? "5450213213286189855" : fmt::format("sandbox-source-{}", b.networkName);
    info.AdSourceInstanceName = info.AdSourceName + " (default)";
    info.AdSourceInstanceId = "0";
    info.LatencyMillis = static_cast<std::int64_t>(std::lround(b.latencySeconds * 1000));
    return admob::ResponseInfo(std::move(responseId), std::move(info));
}

// The expiry counts from the moment of this call. With the clock at 100 and adExpirySeconds at
// 3600, ShowAdMob refuses the ad from 3700 on.
AdMobLoadResult AdServer::MakeAdMobResult(admob::AdFormat format, std::string_view adUnitId) {
    return {std::string(adUnitId), format, MakeResponseInfo(adUnitId),
            runtime_.Now() + runtime_.settings.adExpirySeconds};
}

admob::AdValue AdServer::PaidValue(std::string_view adUnitId) const {
    const AdUnitBehaviour& b = Behaviour(adUnitId);
    admob::AdValue v;
    v.Precision = admob::AdValue::PrecisionType::Precise;
    // An eCPM prices 1000 impressions and a micro is a millionth of the currency unit, so the two
    // factors reduce to 1000: an eCPM of 2.5 is 0.0025 per impression, or 2500 micros.
    v.Value = static_cast<std::int64_t>(std::llround(b.ecpmUsd * 1000.0));  // per impression, in micros
    v.CurrencyCode = b.currency;
    return v;
}

// ---------------------------------------------------------------------------------------------------------
// 2. The ad on screen

bool AdServer::AdMobAdAlive(const admob::FullScreenAd* ad, const std::weak_ptr<const void>& life) const {
    // The order matters: life is tested before destroyed_ is read, because ad may point to freed
    // memory once life has expired. destroyed_ covers an ad that was destroyed while its object
    // still exists.
    return ad && !life.expired() && !ad->destroyed_;
}

// Defers the event so that the handler runs after the show call has returned. The step keeps the
// message pointer and not a copy of the text, so pass text that outlives the step, such as the
// literals in ShowAdMob.
void AdServer::PostShowFailureAdMob(admob::FullScreenAd& ad, int code, const char* message) {
    std::weak_ptr<const void> life = ad.life_;
    admob::FullScreenAd* target = &ad;
    runtime_.After(0, [this, target, life, code, message] {
        if (!AdMobAdAlive(target, life)) return;
        target->OnAdFullScreenContentFailed.Invoke(admob::AdError(code, message));
    });
}

// The first check that applies decides the code. Refusals made before shown_ is set leave the ad
// unused: one turned away because another ad is on screen can be shown later, until it expires.
void AdServer::ShowAdMob(admob::FullScreenAd& ad, const Delegate<void(admob::Reward)>* rewardCallback) {
    if (ad.destroyed_) return;
    if (ad.shown_) return PostShowFailureAdMob(ad, 1, "The ad has already been shown.");
    if (runtime_.Now() >= ad.expiresAt_) return PostShowFailureAdMob(ad, 2, "The ad has expired.");
    if (shown_.active) return PostShowFailureAdMob(ad, 3, "Another full-screen ad is already showing.");
    if (runtime_.appState == admob::AppState::Background)
        return PostShowFailureAdMob(ad, 3, "The app must be in the foreground to show an ad.");
    // Set before the simulated failure, so an ad that fails to show is used up too and a second
    // attempt gets code 1.
    ad.shown_ = true;
    if (Behaviour(ad.adUnitId_).failToShow) return PostShowFailureAdMob(ad, 0, "Internal error.");
    // These fields are filled before BeginShow, which resets the flags but leaves them alone. The
    // callback is copied because the caller's pointer need not outlive this call; without one, an
    // empty delegate replaces what an earlier ad left.
    shown_.admobAd = &ad;
    shown_.admobLife = ad.life_;
    shown_.rewardCallback = rewardCallback ? *rewardCallback : Delegate<void(admob::Reward)>();
    BeginShow(AdNetwork::AdMob, KindOf(ad.format_), ad.adUnitId_, {});
}

// Frees the slot at once and without a closed event. Steps still queued for the ad then stop at
// their active or liveness check, and another ad can show without waiting for a close. Nothing
// happens for an ad that is not on screen.
void AdServer::ForgetAdMob(admob::FullScreenAd& ad) {
    if (shown_.active && shown_.network == AdNetwork::AdMob && shown_.admobAd == &ad) {
        shown_.active = false;
        shown_.admobAd = nullptr;
        shown_.rewardCallback = {};
    }
}

// Callers must have checked that the slot is free, since its contents are overwritten, and must
// have set admobAd, admobLife and rewardCallback beforehand.
void AdServer::BeginShow(AdNetwork network, AdKind kind, std::string_view adUnitId,
                         std::string_view placement) {
    shown_.active = true;
    shown_.closing = false;
    shown_.closable = false;
    shown_.rewardGranted = false;
    shown_.rewardAfterClose = false;
    shown_.network = network;
    shown_.kind = kind;
    shown_.adUnitId.assign(adUnitId);
    shown_.placement.assign(placement);
    // Makes steps queued for an earlier ad recognisable: if show 7 ends and show 8 starts before a
    // step with token 7 runs, that step sees 8 and stops.
    shown_.token++;
    shown_.shownAt = runtime_.Now();
    shown_.duration = runtime_.settings.fullScreenSeconds;
    const std::uint64_t token = shown_.token;
    runtime_.After(0, [this, token] { ShowStepOpened(token); });
}

void AdServer::ShowStepOpened(std::uint64_t token) {
    if (!shown_.active || shown_.token != token) return;
    if (shown_.network == AdNetwork::AdMob) {
        // Each handler may destroy the ad, so check before every event.
        auto* ad = shown_.admobAd;
        // Local copies, since a handler may change shown_ between two events.
        const auto life = shown_.admobLife;
        if (!AdMobAdAlive(ad, life)) return;
        ad->OnAdFullScreenContentOpened.Invoke();
        if (!AdMobAdAlive(ad, life)) return;
        ad->OnAdImpressionRecorded.Invoke();
        if (!AdMobAdAlive(ad, life)) return;
        ad->OnAdPaid.Invoke(PaidValue(ad->adUnitId_));
        return;
    }
    const auto ev = EventsOf(shown_.kind);
    // Id and info are copied before the first event: its handler can start loads or close the ad,
    // and the revenue event must still describe this ad. The info stored at load is preferred, so
    // that its creative id matches the loaded event.
    const std::string id = shown_.adUnitId;
    const MaxAd* entry = FindMaxAd(shown_.kind, id);
    const max::AdInfo info = entry ? entry->info : MakeMaxInfo(shown_.kind, id, shown_.placement);
    ev.displayed->Invoke(id, info);
    ev.revenuePaid->Invoke(id, info);
}

// Called by Update at the end of the countdown and by Close. rewardGranted makes a second call do
// nothing, so a show gives one reward at most.
void AdServer::GrantReward() {
    if (shown_.rewardGranted || shown_.kind != AdKind::Rewarded) return;
    shown_.rewardGranted = true;
    // Zero counts as late: a MAX unit with lateRewardSeconds at 0 gets its reward from CloseStep,
    // after the hidden event. A negative value takes the ordinary path below, and AdMob ads ignore
    // the setting.
    if (shown_.network == AdNetwork::Max && Behaviour(shown_.adUnitId).lateRewardSeconds >= 0) {
        shown_.rewardAfterClose = true;
        return;
    }
    const std::uint64_t token = shown_.token;
    runtime_.After(0, [this, token] {
        // Tests the token but not active, so a MAX reward still arrives if the ad has closed in
        // the meantime. For AdMob, the admobAd cleared by the close stops it.
        if (shown_.token != token) return;
        const AdUnitBehaviour& b = Behaviour(shown_.adUnitId);
        if (shown_.network == AdNetwork::AdMob) {
            if (!AdMobAdAlive(shown_.admobAd, shown_.admobLife)) return;
            if (shown_.rewardCallback.IsAlive())
                shown_.rewardCallback(admob::Reward{b.rewardType, double(b.rewardAmount)});
            return;
        }
        const std::string id = shown_.adUnitId;
        const MaxAd* entry = FindMaxAd(AdKind::Rewarded, id);
        const max::AdInfo info = entry ? entry->info : MakeMaxInfo(AdKind::Rewarded, id, shown_.placement);
        max::MaxSdkCallbacks::Rewarded::OnAdReceivedRewardEvent.Invoke(
            id, max::Reward{b.rewardType, b.rewardAmount}, info);
    });
}

// closing makes repeated calls harmless: a double press queues one CloseStep. The countdown is not
// checked here but in CloseButton, so a direct call can end the ad early.
void AdServer::Close(bool earnedReward) {
    if (!shown_.active || shown_.closing) return;
    shown_.closing = true;
    // The reward is queued ahead of the close step, because CloseStep drops the AdMob pointer and
    // callback that its delivery needs.
    if (earnedReward) GrantReward();
    const std::uint64_t token = shown_.token;
    runtime_.After(0, [this, token] { CloseStep(token); });
}

// Returns false when nothing was done: no ad is on screen, a close is already under way, or the
// countdown is still running.
bool AdServer::CloseButton() {
    if (!shown_.active || shown_.closing || !shown_.closable) return false;
    Close(Behaviour(shown_.adUnitId).rewardEarned);
    return true;
}

void AdServer::CloseStep(std::uint64_t token) {
    if (!shown_.active || shown_.token != token) return;
    // The slot is freed before the closed or hidden event, so its handler can show the next ad
    // straight away. What the event needs is therefore copied out of shown_ first.
    shown_.active = false;
    if (shown_.network == AdNetwork::AdMob) {
        auto* ad = shown_.admobAd;
        const auto life = shown_.admobLife;
        shown_.admobAd = nullptr;
        shown_.rewardCallback = {};
        if (AdMobAdAlive(ad, life)) ad->OnAdFullScreenContentClosed.Invoke();
        return;
    }
    const AdKind kind = shown_.kind;
    const std::string id = shown_.adUnitId;
    max::AdInfo info;
    if (auto it = std::find_if(maxAds_.begin(), maxAds_.end(),
                               [&](const MaxAd& a) { return a.kind == kind && a.adUnitId == id; });
        it != maxAds_.end()) {
        info = it->info;
        // Erased before the hidden event: a handler that reloads at once must find no entry, or
        // MaxLoad would ignore it because the old ad is still Showing.
        maxAds_.erase(it);  // a shown ad is used up
    } else {
        info = MakeMaxInfo(kind, id, shown_.placement);
    }
    // Read and cleared before the event, because a handler that starts another show makes
    // BeginShow reset the flag, and this ad's reward would be lost.
    const bool lateReward = std::exchange(shown_.rewardAfterClose, false);
    EventsOf(kind).hidden->Invoke(id, info);
    if (lateReward) {
        const AdUnitBehaviour& b = Behaviour(id);
        const max::Reward reward{b.rewardType, b.rewardAmount};
        // Captures copies and nothing from the slot, so the reward arrives even if another ad is
        // on screen by then. With lateRewardSeconds at 2, it comes two seconds after this step.
        runtime_.After(b.lateRewardSeconds, [id, reward, info] {
            max::MaxSdkCallbacks::Rewarded::OnAdReceivedRewardEvent.Invoke(id, reward, info);
        });
    }
}

// The token ties the click to the ad on screen at the time of the call; if that ad is gone when
// the step runs, the click is dropped. The countdown is not affected.
void AdServer::Click() {
    if (!shown_.active) return;
    const std::uint64_t token = shown_.token;
    runtime_.After(0, [this, token] {
        if (!shown_.active || shown_.token != token) return;
        if (shown_.network == AdNetwork::AdMob) {
            if (AdMobAdAlive(shown_.admobAd, shown_.admobLife)) shown_.admobAd->OnAdClicked.Invoke();
            return;
        }
        const std::string id = shown_.adUnitId;
        const MaxAd* entry = FindMaxAd(shown_.kind, id);
        EventsOf(shown_.kind).clicked->Invoke(id, entry ? entry->info : MakeMaxInfo(shown_.kind, id, {}));
    });
}

std::optional<ShownAdState> AdServer::Shown() const {
    if (!shown_.active) return std::nullopt;
    ShownAdState s;
    s.network = shown_.network;
    s.kind = shown_.kind;
    s.adUnitId = shown_.adUnitId;
    s.shownAt = shown_.shownAt;
    s.duration = shown_.duration;
    // Clamped because the ad stays up after its countdown: shown at 10 for 5 seconds, it has 3
    // left at 12 and 0 from 15 on.
    s.remaining = std::max(0.0, shown_.shownAt + shown_.duration - runtime_.Now());
    s.closable = shown_.closable;
    // Stays true after the countdown if the unit's settings withhold the reward.
    s.rewardPending = shown_.kind == AdKind::Rewarded && !shown_.rewardGranted;
    return s;
}

// ---------------------------------------------------------------------------------------------------------
// 3. AdMob banner views

void AdServer::RegisterBanner(admob::BannerView& view) {
    banners_.push_back(&view);
}

void AdServer::UnregisterBanner(admob::BannerView& view) {
    std::erase(banners_, &view);
}

// Also serves the timed refreshes from Update. Until the answer comes the view keeps its earlier
// ad, and a failed load leaves loaded_ and the old response as they were.
void AdServer::LoadBanner(admob::BannerView& view, const admob::AdRequest& request) {
    const AdKind kind =
        view.size_.Width() == 300 && view.size_.Height() == 250 ? AdKind::MRec : AdKind::Banner;
    const Decision d = DecideLoad(AdNetwork::AdMob, kind, view.adUnitId_, request.Keywords);
    std::weak_ptr<const void> life = view.life_;
    admob::BannerView* target = &view;
    runtime_.After(d.latency, [this, target, life, d] {
        if (life.expired() || target->destroyed_) return;
        if (!d.filled) {
            target->OnBannerAdLoadFailed.Invoke(admob::LoadAdError(d.admobCode, d.message));
            return;
        }
        target->loaded_ = true;
        // From here an impression is owed. A visible view pays it right after the loaded event;
        // one that loaded while hidden pays it in BannerBecameVisible.
        target->impressionDue_ = true;
        target->nextRefreshAt_ = runtime_.Now() + runtime_.settings.bannerRefreshSeconds;
        target->responseInfo_ = MakeResponseInfo(target->adUnitId_);
        target->OnBannerAdLoaded.Invoke();
        // Tested again because the loaded handler may have destroyed or hidden the view.
        if (!life.expired() && !target->destroyed_ && target->visible_) BannerImpression(*target);
    });
}

void AdServer::BannerBecameVisible(admob::BannerView& view) {
    if (view.loaded_ && view.impressionDue_) BannerImpression(view);
}

void AdServer::BannerImpression(admob::BannerView& view) {
    // Cleared before the step is queued, so hiding and showing the view again in the meantime does
    // not count the impression twice. The next filled load sets it again.
    view.impressionDue_ = false;
    std::weak_ptr<const void> life = view.life_;
    admob::BannerView* target = &view;
    runtime_.After(0, [this, target, life] {
        if (life.expired() || target->destroyed_) return;
        target->OnAdImpressionRecorded.Invoke();
        if (life.expired() || target->destroyed_) return;
        target->OnAdPaid.Invoke(PaidValue(target->adUnitId_));
    });
}

// ---------------------------------------------------------------------------------------------------------
// 4. MAX

void AdServer::MaxInitialize() {
    // A call after success only announces the result again, which also serves a handler that
    // subscribed late. A call during start-up is dropped below, since the pending event will
    // answer it.
    if (maxInitialized_) {
        runtime_.After(0, [] {
            max::MaxSdkCallbacks::OnSdkInitializedEvent.Invoke(max::SdkConfiguration{true, "US", false});
        });
        return;
    }
    if (maxInitializing_) return;
    maxInitializing_ = true;
    const auto& s = runtime_.settings;
    runtime_.After(s.maxInitSeconds, [this] {
        // Cleared whatever the outcome, so that MaxInitialize can be tried again after a failure.
        // Settings are read now and not at the call, so a key set during the delay still counts.
        maxInitializing_ = false;
        const auto& st = runtime_.settings;
        max::SdkConfiguration config;
        config.CountryCode = "US";
        if (st.maxInitFails) {
            Debug::LogWarning("MAX: the sandbox fails the SDK initialisation");
        } else if (st.maxSdkKey.empty()) {
            Debug::LogError(
                "MAX: no SDK key (MaxSdk::SetSdkKey or \"max.sdkKey\" in the sandbox settings); "
                "the SDK is not initialised");
        } else {
            // Set before the event, so a handler can load at once without being turned away by
            // FailLoadBeforeMaxInit.
            maxInitialized_ = true;
            config.IsSuccessfullyInitialized = true;
        }
        max::MaxSdkCallbacks::OnSdkInitializedEvent.Invoke(config);
    });
}

// Kind and id together identify an ad, so one id can be in use for two kinds. The pointer leads
// into a vector and holds only until an entry is added or removed, which is why deferred steps
// search again.
AdServer::MaxAd* AdServer::FindMaxAd(AdKind kind, std::string_view adUnitId) {
    for (auto& a : maxAds_)
        if (a.kind == kind && a.adUnitId == adUnitId) return &a;
    return nullptr;
}

const AdServer::MaxAd* AdServer::FindMaxAd(AdKind kind, std::string_view adUnitId) const {
    for (const auto& a : maxAds_)
        if (a.kind == kind && a.adUnitId == adUnitId) return &a;
    return nullptr;
}

AdServer::MaxView* AdServer::FindMaxView(AdKind kind, std::string_view adUnitId) {
    for (auto& v : maxViews_)
        if (v.kind == kind && v.adUnitId == adUnitId) return &v;
    return nullptr;
}

// Each call makes a new creative id, so the result is stored with the ad and reused; its events
// would otherwise seem to be about different creatives.
max::AdInfo AdServer::MakeMaxInfo(AdKind kind, std::string_view adUnitId, std::string_view placement) {
    const AdUnitBehaviour& b = Behaviour(adUnitId);
    max::AdInfo info;
    info.AdUnitIdentifier = std::string(adUnitId);
    info.AdFormat = MaxFormatName(kind);
    info.NetworkName = b.networkName.empty() ? "AppLovin" : b.networkName;
    info.NetworkPlacement = fmt::format("{}-placement", adUnitId);
    info.Placement = std::string(placement);
    info.CreativeIdentifier = fmt::format("sandbox-creative-{}", nextResponse_++);
    // In whole currency units, not in micros as in PaidValue: an eCPM of 2.5 gives 0.0025.
    info.Revenue = b.ecpmUsd / 1000.0;
    info.RevenuePrecision = "exact";
    info.LatencyMillis = std::lround(b.latencySeconds * 1000);
    return info;
}

void AdServer::RaiseMaxLoaded(AdKind kind, const std::string& id, const max::AdInfo& info) {
    EventsOf(kind).loaded->Invoke(id, info);
}

void AdServer::RaiseMaxLoadFailed(AdKind kind, const std::string& id, const max::ErrorInfo& error) {
    EventsOf(kind).loadFailed->Invoke(id, error);
}

void AdServer::RaiseMaxDisplayFailed(AdKind kind, const std::string& id, const max::ErrorInfo& error,
                                     const max::AdInfo& info) {
    // Null for banners and MRECs, so nothing is raised for them.
    if (auto* e = EventsOf(kind).displayFailed) e->Invoke(id, error, info);
}

// A load asked before the SDK finished initialising fails on the next tick.
bool AdServer::FailLoadBeforeMaxInit(AdKind kind, const std::string& id) {
    // A result of true means the failure is queued and the caller must stop. DecideLoad is not
    // reached, so the attempt leaves no load record.
    if (maxInitialized_) return false;
    runtime_.After(0, [this, kind, id] {
        RaiseMaxLoadFailed(kind, id, {max::ErrorCode::AdLoadFailed, "The MAX SDK is not initialized", 0, ""});
    });
    return true;
}

// Keeps at most one entry per kind and id, since a new one is pushed only when the search finds
// none. Failed loads and finished shows remove theirs, so the next call starts afresh.
void AdServer::MaxLoad(AdKind kind, std::string_view adUnitId) {
    const std::string id(adUnitId);
    if (FailLoadBeforeMaxInit(kind, id)) return;
    MaxAd* entry = FindMaxAd(kind, adUnitId);
    if (entry && entry->state == MaxAd::State::Loading) return;  // the SDK ignores a load already under way
    if (entry && entry->state == MaxAd::State::Showing) return;
    // A ready ad is announced again with its existing info and not replaced. The serial drops the
    // event if the ad has been used up and reloaded by the time the step runs.
    if (entry && entry->state == MaxAd::State::Ready) {
        const std::uint64_t serial = entry->serial;
        runtime_.After(0, [this, kind, id, serial] {
            if (const MaxAd* a = FindMaxAd(kind, id); a && a->serial == serial)
                RaiseMaxLoaded(kind, id, a->info);
        });
        return;
    }
    const Decision d = DecideLoad(AdNetwork::Max, kind, adUnitId, {});
    const std::uint64_t serial = nextSerial_++;
    // Entered as Loading before the latency starts, so that a second request is recognised and
    // MaxReady answers false meanwhile.
    maxAds_.push_back({kind, id, MaxAd::State::Loading, serial, {}});
    runtime_.After(d.latency, [this, kind, id, serial, d] {
        auto it = std::find_if(maxAds_.begin(), maxAds_.end(),
                               [&](const MaxAd& a) { return a.kind == kind && a.adUnitId == id; });
        if (it == maxAds_.end() || it->serial != serial) return;
        if (!d.filled) {
            // Removed before the event, so a handler that retries at once starts a new load.
            maxAds_.erase(it);
            RaiseMaxLoadFailed(kind, id, {d.maxCode, d.message, 0, ""});
            return;
        }
        it->state = MaxAd::State::Ready;
        it->info = MakeMaxInfo(kind, id, {});
        // A copy, since the handler may change maxAds_ and invalidate the iterator.
        const max::AdInfo info = it->info;
        RaiseMaxLoaded(kind, id, info);
    });
}

bool AdServer::MaxReady(AdKind kind, std::string_view adUnitId) const {
    const MaxAd* a = FindMaxAd(kind, adUnitId);
    return a && a->state == MaxAd::State::Ready;
}

void AdServer::MaxShow(AdKind kind, std::string_view adUnitId, std::string_view placement) {
    MaxAd* entry = FindMaxAd(kind, adUnitId);
    const auto fail = [this, kind, adUnitId](max::ErrorCode code, const char* message) {
        // Copied into a string before the step is queued, as the text behind adUnitId may not
        // outlive the call.
        const std::string id(adUnitId);
        runtime_.After(0, [this, kind, id, code, message] {
            const MaxAd* a = FindMaxAd(kind, id);
            RaiseMaxDisplayFailed(kind, id, {code, message, 0, ""}, a ? a->info : MakeMaxInfo(kind, id, {}));
        });
    };
    // Both refusals leave the entry alone, so a ready ad turned away while another is on screen
    // stays ready.
    if (!entry || entry->state != MaxAd::State::Ready)
        return fail(max::ErrorCode::FullscreenAdNotReady, "Attempting to show an ad that is not ready");
    if (shown_.active)
        return fail(max::ErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is already showing");
    if (Behaviour(adUnitId).failToShow) {
        // In this state MaxReady answers false and MaxLoad ignores requests until the step below
        // has removed the entry.
        entry->state = MaxAd::State::Showing;  // used up by the failed attempt
        const std::string id(adUnitId);
        const std::uint64_t serial = entry->serial;
        runtime_.After(0, [this, kind, id, serial] {
            auto it = std::find_if(maxAds_.begin(), maxAds_.end(),
                                   [&](const MaxAd& a) { return a.kind == kind && a.adUnitId == id; });
            if (it == maxAds_.end() || it->serial != serial) return;
            const max::AdInfo info = it->info;
            maxAds_.erase(it);
            RaiseMaxDisplayFailed(kind, id, {max::ErrorCode::AdDisplayFailed, "Internal error", 0, ""}, info);
        });
        return;
    }
    entry->state = MaxAd::State::Showing;
    entry->info.Placement.assign(placement);
    // Empties the AdMob fields, which BeginShow does not touch, so that nothing of an earlier
    // AdMob ad stays in the slot.
    shown_.admobAd = nullptr;
    shown_.admobLife.reset();
    shown_.rewardCallback = {};
    BeginShow(AdNetwork::Max, kind, adUnitId, placement);
}

// An existing view of the same kind and id is replaced, which keeps the pair unique. The new one
// starts hidden. Before initialisation it is still created, but its load fails and it stays empty
// until a later MaxLoadView succeeds.
void AdServer::MaxCreateView(AdKind kind, std::string_view adUnitId, max::BannerPosition position) {
    MaxDestroyView(kind, adUnitId);
    MaxView v;
    v.kind = kind;
    v.adUnitId = std::string(adUnitId);
    v.position = position;
    maxViews_.push_back(std::move(v));
    MaxLoadView(kind, adUnitId);
}

void AdServer::MaxLoadView(AdKind kind, std::string_view adUnitId) {
    MaxView* view = FindMaxView(kind, adUnitId);
    if (!view) {
        Debug::LogWarning(
            fmt::format("MAX: load of {} {} that was never created", AdKindName(kind), adUnitId));
        return;
    }
    const std::string id(adUnitId);
    if (FailLoadBeforeMaxInit(kind, id)) return;
    const Decision d = DecideLoad(AdNetwork::Max, kind, adUnitId, {});
    // Supersedes whatever is still pending for this view: once serial 4 has become 5, the answer
    // to load 4 is dropped without an event.
    view->serial = nextSerial_++;
    const std::uint64_t serial = view->serial;
    runtime_.After(d.latency, [this, kind, id, serial, d] {
        MaxView* v = FindMaxView(kind, id);
        if (!v || v->serial != serial) return;
        // A failed refresh keeps the ad loaded earlier, and the next attempt comes at the time
        // Update has already set.
        if (!d.filled) {
            RaiseMaxLoadFailed(kind, id, {d.maxCode, d.message, 0, ""});
            return;
        }
        v->loaded = true;
        v->impressionDue = true;
        v->info = MakeMaxInfo(kind, id, {});
        v->nextRefreshAt = runtime_.Now() + runtime_.settings.bannerRefreshSeconds;
        const max::AdInfo info = v->info;
        RaiseMaxLoaded(kind, id, info);
        // Searched again because the handler may have destroyed, re-created or reloaded the view,
        // which leaves no entry or another serial.
        if (MaxView* again = FindMaxView(kind, id); again && again->serial == serial && again->visible)
            MaxViewImpression(*again);
    });
}

// Reports revenue only. Kind, id and serial are copied because the view may move or vanish within
// maxViews_ before the step runs.
void AdServer::MaxViewImpression(MaxView& view) {
    view.impressionDue = false;
    const AdKind kind = view.kind;
    const std::string id = view.adUnitId;
    const std::uint64_t serial = view.serial;
    runtime_.After(0, [this, kind, id, serial] {
        MaxView* v = FindMaxView(kind, id);
        if (!v || v->serial != serial) return;
        const max::AdInfo info = v->info;
        EventsOf(kind).revenuePaid->Invoke(id, info);
    });
}

void AdServer::MaxSetViewVisible(AdKind kind, std::string_view adUnitId, bool visible) {
    MaxView* v = FindMaxView(kind, adUnitId);
    if (!v) {
        Debug::LogWarning(fmt::format("MAX: {} {} was never created", AdKindName(kind), adUnitId));
        return;
    }
    v->visible = visible;
    // Pays for an ad that loaded while hidden. Later hiding and showing raises nothing until
    // another load fills.
    if (visible && v->loaded && v->impressionDue) MaxViewImpression(*v);
}

// Pending steps need no cancelling: they no longer find the view, or find a successor with another
// serial. An unknown view is ignored.
void AdServer::MaxDestroyView(AdKind kind, std::string_view adUnitId) {
    std::erase_if(maxViews_, [&](const MaxView& v) { return v.kind == kind && v.adUnitId == adUnitId; });
}

void AdServer::MaxSetViewPosition(AdKind kind, std::string_view adUnitId, max::BannerPosition position) {
    if (MaxView* v = FindMaxView(kind, adUnitId)) v->position = position;
}

// ---------------------------------------------------------------------------------------------------------
// 5. Countdown, refresh, placements

void AdServer::Update(double now) {
    const auto& s = runtime_.settings;
    // Passes once per show, because closable then stays set. For an ad shown at 10 with a duration
    // of 30, the first Update at 40 or later gets through.
    if (shown_.active && !shown_.closing && !shown_.closable && now >= shown_.shownAt + shown_.duration) {
        shown_.closable = true;
        // Watched to the end: the reward is earned at this point if the id grants it.
        if (shown_.kind == AdKind::Rewarded && Behaviour(shown_.adUnitId).rewardEarned) GrantReward();
        // Passes false because the line above has already dealt with the reward.
        if (s.autoClose) Close(false);
    }
    // Zero or less turns refreshes off for both networks. The countdown above has to run
    // regardless, so this return comes after it.
    if (s.bannerRefreshSeconds <= 0) return;
    for (auto* view : banners_) {
        if (view->destroyed_ || !view->loaded_ || !view->visible_ || now < view->nextRefreshAt_) continue;
        // Moved on before the load, so later updates do not start another while this one waits out
        // its latency. With an interval of 60, a refresh at 100 sets 160, and a fill at 101 moves
        // it to 161.
        view->nextRefreshAt_ = now + s.bannerRefreshSeconds;
        LoadBanner(*view, admob::AdRequest{});
    }
    for (std::size_t i = 0; i < maxViews_.size(); ++i) {
        MaxView& v = maxViews_[i];
        if (v.loaded && v.visible && now >= v.nextRefreshAt) {
            v.nextRefreshAt = now + s.bannerRefreshSeconds;
            MaxLoadView(v.kind, v.adUnitId);
        }
    }
}

std::vector<InlinePlacement> AdServer::Placements() const {
    const auto& s = runtime_.settings;
    std::vector<InlinePlacement> out;
    // Hidden and unfilled views are listed too; visible is true only for a view that is both
    // switched on and loaded.
    for (const auto* view : banners_) {
        if (view->destroyed_) continue;
        InlinePlacement p;
        p.network = AdNetwork::AdMob;
        p.kind = view->size_.Width() == 300 && view->size_.Height() == 250 ? AdKind::MRec : AdKind::Banner;
        p.adUnitId = view->adUnitId_;
        p.position = admob::AdPositionName(view->position_);
        p.widthDp = view->size_.Width();
        p.heightDp = view->size_.Height();
        PlaceAdMob(view->position_, s.screenWidthDp, s.screenHeightDp, p.widthDp, p.heightDp, p.xDp, p.yDp);
        p.visible = view->visible_ && view->loaded_;
        p.loaded = view->loaded_;
        out.push_back(std::move(p));
    }
    for (const auto& v : maxViews_) {
        InlinePlacement p;
        p.network = AdNetwork::Max;
        p.kind = v.kind;
        p.adUnitId = v.adUnitId;
        p.position = max::PositionName(v.position);
        // A MaxView stores no size, so it follows from the kind: 300 x 250 for an MREC, 320 x 50
        // otherwise.
        p.widthDp = v.kind == AdKind::MRec ? 300 : 320;
        p.heightDp = v.kind == AdKind::MRec ? 250 : 50;
        PlaceMax(v.position, s.screenWidthDp, s.screenHeightDp, p.widthDp, p.heightDp, p.xDp, p.yDp);
        p.visible = v.visible && v.loaded;
        p.loaded = v.loaded;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace platform::sdk::detail
