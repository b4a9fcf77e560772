/*
 * Carries the start-up wait, the show requests and the reward handling of both ad managers. A show
 * request looks up the high and then the low unit in its kind's map, and AdTierShow decides
 * whether that unit shows, so units must be filed before requests can find them. The result of a
 * rewarded ad comes back over the event bus to the stored callback. AdMob's answer sets the
 * manager's own ready flag and starts its loading routine, while LoadNextScene runs on its own
 * timer and waits for neither.
 */
#include "1.ZentrikPlugin/Scripts/Managers/AdManagerBase.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdTierShow.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Debug.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"
#include "platform/sdk/admob/MobileAds.h"

namespace admob = platform::sdk::admob;

namespace {

using AppStateHandler = platform::sdk::SdkEvent<admob::AppState>::Handler;
using CompletedHandler = platform::Delegate<void(RewardedVideoCompletedEvent&)>;
using NotCompletedHandler = platform::Delegate<void(RewardedVideoNotCompletedEvent&)>;

}  // namespace

// --- subscriptions

template <class T>
void AdManagerBase<T>::SubscribeAppState() {
    admob::AppStateEventNotifier::AppStateChanged += AppStateHandler(this, &AdManagerBase::OnAppStateChanged);
    appStateSubscribed_ = true;
}

template <class T>
void AdManagerBase<T>::SubscribeRewardedEvents() {
    EventManager::AddListener<RewardedVideoCompletedEvent>(
        CompletedHandler(this, &AdManagerBase::RewardedVideoCompleted));
    EventManager::AddListener<RewardedVideoNotCompletedEvent>(
        NotCompletedHandler(this, &AdManagerBase::RewardedVideoNotCompleted));
}

template <class T>
void AdManagerBase<T>::OnDestroy() {
    // Only the app-state handler has a flag. The rewarded listeners are removed unconditionally,
    // although the loading routine that adds them may never have run, so RemoveListener has to
    // accept a handler that was not added.
    if (appStateSubscribed_)
        admob::AppStateEventNotifier::AppStateChanged -=
            AppStateHandler(this, &AdManagerBase::OnAppStateChanged);
    appStateSubscribed_ = false;
    EventManager::RemoveListener<RewardedVideoCompletedEvent>(
        CompletedHandler(this, &AdManagerBase::RewardedVideoCompleted));
    EventManager::RemoveListener<RewardedVideoNotCompletedEvent>(
        NotCompletedHandler(this, &AdManagerBase::RewardedVideoNotCompleted));
}

// --- start-up

template <class T>
void AdManagerBase<T>::InitializeAllAds() {
    for (auto it = allAds.rbegin(); it != allAds.rend(); ++it)
        if (AbstractAd* unit = it->get()) unit->InitializeAd();
}

template <class T>
void AdManagerBase<T>::InitAdMob() {
    // The flag is set by a successful answer, not by the request, so a call after a failed start
    // asks AdMob again.
    if (Self().AdMobReadyFlag()) return;
    admob::MobileAds::Initialize(admob::MobileAds::InitCallback(this, &AdManagerBase::OnAdMobInitialized));
}

template <class T>
void AdManagerBase<T>::OnAdMobInitialized(const admob::InitializationStatus* status) {
    bool& ready = Self().AdMobReadyFlag();
    if (ready) return;  // a second start asked while the first was pending answers twice
    // A null status counts as failure. The ready flag stays false and no loading routine starts,
    // which leaves InitAdMob free to be called again.
    if (!status) {
        platform::Debug::LogError("Google Mobile Ads initialization failed.");
        return;
    }
    // An adapter that is not ready is only logged; loading still begins below with whatever the
    // others can serve.
    for (const auto& [name, adapter] : status->getAdapterStatusMap())
        platform::Debug::Log("Adapter: " + name +
                             (adapter.InitializationState == admob::AdapterState::NotReady
                                  ? " not ready."
                                  : " is initialized."));
    // Set before the routine is started, so code run by its first step already sees AdMob as
    // ready, and a later duplicate answer returns at the check above.
    ready = true;
    this->StartCoroutine(Self().LoadAdsAdMobAds());
    platform::Debug::Log("Ad Manager Init Completed.Now Starting To Load AdMob Ads");
}

// Loads no scene itself: it times the start-up and ends by raising AdManagerInitializedEvent.
// Offline that comes after 0.25 s with no splash offer. Online the waits are 3 s, the remote extra
// and 0.1 s, so a remote value of 5 gives about 8.1 s and a missing one about 3.1 s.
template <class T>
platform::Routine AdManagerBase<T>::LoadNextScene(bool byPassLoadingTime) {
    if (byPassLoadingTime) {
        co_await platform::WaitForSeconds{kOfflineWait};
        startUpFinished_ = true;
        EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
        co_return;
    }
    // The remote value is read after this wait, not before it, so a snapshot activated during
    // these three seconds still counts. Without one the read answers 0.
    co_await platform::WaitForSeconds{kLoadingWait};
    // A value beyond 32 bits is refused rather than cut (4294967298 would wait 2 s); a negative one waits
    // nothing.
    const std::int64_t remote = RemoteConfig::Instance()->GetRemoteConfigLong("Ad_Manager_Loading_Time", 0);
    // Stays 0 when the value is refused, so a bad setting cannot keep start-up from finishing.
    std::int32_t seconds = 0;
    if (remote >= std::numeric_limits<std::int32_t>::min() &&
        remote <= std::numeric_limits<std::int32_t>::max())
        seconds = static_cast<std::int32_t>(remote);
    else
        platform::Debug::LogWarning("Remote Config: \"Ad_Manager_Loading_Time\" = " + std::to_string(remote) +
                                    " is not a 32-bit whole number; the default 0 is used");
    if (seconds > 0) co_await platform::WaitForSeconds{static_cast<float>(seconds)};
    // The result is not checked: with no splash ready, the event below is still raised after the
    // same short wait.
    ShowSplash();
    co_await platform::WaitForSeconds{kEventAfterSplash};
    startUpFinished_ = true;
    EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
}

// --- show requests

template <class T>
bool AdManagerBase<T>::CallShowSplashHi() {
    // A tier with no unit filed gives null, which TryShow answers with false, so the low tier
    // still gets its turn.
    return AdTierShow::TryShow(Filed(SplashDictionary, AdPriority::Hi), AdTierShow::kSplashHi, debug);
}
template <class T>
bool AdManagerBase<T>::CallShowSplashLo() {
    return AdTierShow::TryShow(Filed(SplashDictionary, AdPriority::Lo), AdTierShow::kSplashLo, debug);
}
template <class T>
bool AdManagerBase<T>::CallShowInterstitialHi() {
    return AdTierShow::TryShow(Filed(InterstitialDictionary, AdPriority::Hi), AdTierShow::kInterstitialHi,
                               debug);
}
template <class T>
bool AdManagerBase<T>::CallShowInterstitialLo() {
    return AdTierShow::TryShow(Filed(InterstitialDictionary, AdPriority::Lo), AdTierShow::kInterstitialLo,
                               debug);
}
template <class T>
bool AdManagerBase<T>::CallShowRewardedHi() {
    // The rewarded lines have no text for a missing unit, so an unfiled tier is silent here even
    // with debug on.
    return AdTierShow::TryShow(Filed(RewardedDictionary, AdPriority::Hi), AdTierShow::kRewardedHi, debug);
}
template <class T>
bool AdManagerBase<T>::CallShowRewardedLo() {
    return AdTierShow::TryShow(Filed(RewardedDictionary, AdPriority::Lo), AdTierShow::kRewardedLo, debug);
}

template <class T>
bool AdManagerBase<T>::ShowHighThenLow(bool (AdManagerBase::*callHi)(), bool (AdManagerBase::*callLo)(),
                                       const OutcomeLines& lines) {
    // The high tier's call is more than a question: when its unit is idle and not ready, it starts
    // a load for a later request. The low tier is called only if the high one did not show. With
    // high not ready and low ready, hiShown is false, shown is true and lines.lo is written.
    const bool hiShown = (this->*callHi)();
    const bool shown = hiShown || (this->*callLo)();
    if (debug) platform::Debug::Log(hiShown ? lines.hi : shown ? lines.lo : lines.none);
    return shown;
}

template <class T>
void AdManagerBase<T>::ShowSplash() {
    ShowHighThenLow(&AdManagerBase::CallShowSplashHi, &AdManagerBase::CallShowSplashLo,
                    {"Splash Hi Show Called.", "Splash Show Called.", "No Splash Found and Called."});
}

template <class T>
void AdManagerBase<T>::ShowInterstitial() {
    ShowHighThenLow(
        &AdManagerBase::CallShowInterstitialHi, &AdManagerBase::CallShowInterstitialLo,
        {"Interstitial Hi Show Called.", "Interstitial Show Called.", "No Interstitial Found and Called."});
}

// Asks the same two tiers as ShowRewarded but changes nothing: unlike a show request, it starts no
// load when neither unit is ready.
template <class T>
bool AdManagerBase<T>::IsRewardedReady() const {
    const AbstractAd* hi = Filed(RewardedDictionary, AdPriority::Hi);
    if (hi && hi->AdReady()) return true;
    const AbstractAd* lo = Filed(RewardedDictionary, AdPriority::Lo);
    return lo && lo->AdReady();
}

template <class T>
void AdManagerBase<T>::ShowRewarded(const RewardedAdCompletedCallBackDelegate& callback) {
    // Stored before the tiers are tried: a reward that comes while the ad shows must find it.
    _rewardedAdCompletedCallBackDelegate = callback;
    // Nothing was shown, so no result will come for this request. Left in place, its callback
    // would be run by the next completed event, whichever request caused it.
    if (!ShowHighThenLow(
            &AdManagerBase::CallShowRewardedHi, &AdManagerBase::CallShowRewardedLo,
            {"Rewarded Hi Show Called.", "Rewarded Lo Show Called.", "No Rewarded Found and Called."}))
        _rewardedAdCompletedCallBackDelegate = {};
}

// --- rewarded callbacks

template <class T>
void AdManagerBase<T>::RewardedVideoCompleted(RewardedVideoCompletedEvent&) {
    if (OnRewardedVideoCompleted) OnRewardedVideoCompleted();
    // Taken out before the call: a grant that asks for the next video stores a callback that must survive.
    const RewardedAdCompletedCallBackDelegate callback =
        std::exchange(_rewardedAdCompletedCallBackDelegate, {});
    // Empty when no request is pending. A second completed event for the same ad also finds it
    // empty, so one request is granted at most once.
    if (callback) callback();
}

template <class T>
void AdManagerBase<T>::RewardedVideoNotCompleted(RewardedVideoNotCompletedEvent&) {
    // The ad ended without a reward; dropping the callback keeps a later reward from paying out
    // this request as well.
    _rewardedAdCompletedCallBackDelegate = {};
}

// --- banner and MREC

template <class T>
void AdManagerBase<T>::ApplyBannerFunction(AbstractAd* unit, BannerFunctionToExecute function,
                                           std::string_view missingLine) {
    if (!unit) {
        if (debug) platform::Debug::Log(missingLine);
        return;
    }
    switch (function) {
        // The call goes straight to the unit, without the AdReady check that full-screen kinds get
        // in AdTierShow.
        case BannerFunctionToExecute::Show:
            unit->ShowAd();
            break;
        case BannerFunctionToExecute::Hide:
            unit->HideAd();
            break;
        case BannerFunctionToExecute::Destroy:
            unit->DestroyAd();
            break;
    }
}

// --- app state

template <class T>
void AdManagerBase<T>::OnAppStateChanged(admob::AppState state) {
    if (debug) platform::Debug::Log(std::string("App State changed to : ") + admob::AppStateName(state));
    if (state != admob::AppState::Foreground) return;
    // The skip works once. Going to the background returns above and leaves the flag set, so it is
    // the following return to the foreground that uses it up.
    if (isAppInBackgroundForShowingAds_) {
        isAppInBackgroundForShowingAds_ = false;
        return;
    }
    if (debug) platform::Debug::Log("Splash Called From OnAppStateChanged");
    // Scheduled 0.1 s later instead of being shown from inside the app-state callback.
    WC_INVOKE(ShowSplash, kSplashAfterForeground);
}

// --- filing

template <class T>
bool AdManagerBase<T>::FileByTier(AbstractAd& unit) {
    // try_emplace keeps the first unit filed, so the caller's direction through allAds picks the
    // winner. With A before B, both high-tier splash units, AdMobManager walks forward and files
    // A, while HybridAdManager walks backward and files B.
    switch (unit.adType) {
        case AdType::RewardedVideo:
            RewardedDictionary.try_emplace(unit.adPriority, &unit);
            return true;
        case AdType::Splash:
            SplashDictionary.try_emplace(unit.adPriority, &unit);
            return true;
        case AdType::Interstitial:
            InterstitialDictionary.try_emplace(unit.adPriority, &unit);
            return true;
        // False tells the caller that the unit is still unfiled; each manager then files banners
        // and MRECs in its own way.
        default:
            return false;
    }
}

template <class T>
void AdManagerBase<T>::CollectAllAds() {
    allAds.clear();
    // The base class depends on T, so this-> is needed to find gameObject, and the template
    // keyword to parse the call's type argument.
    for (AbstractAd* unit : this->gameObject().template GetComponentsInChildren<AbstractAd>(true))
        allAds.emplace_back(unit);
}

// The member bodies are visible only in this source, and both manager headers declare these
// instantiations extern. Another manager type needs its own line here, or its calls will not link.
template class AdManagerBase<AdMobManager>;
template class AdManagerBase<HybridAdManager>;
