// Loading and showing AdMob app-open, interstitial and rewarded ads against the sandbox.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/admob/AppOpenAd.h"
#include "platform/sdk/admob/InterstitialAd.h"
#include "platform/sdk/admob/RewardedAd.h"

using namespace platform::sdk;
using namespace platform::sdk::admob;
using ::testing::ElementsAre;

namespace {

// Exercises the load, show and close life of full-screen ads against a simulated ad service. A
// test first adjusts the sandbox, then loads an ad through LoadNow, subscribes Record to its
// events and calls Show. Nothing is delivered inside Load or Show: callbacks and events run only
// when simulated time moves through Advance or Step, so each check has to follow one of those.
// Settings that shape a load, such as fill and latency, are made before it. Record gathers events
// in one ordered list, which lets the tests compare whole sequences.
const std::string kGood = "ca-app-pub-1111111111111111/1111111111";
const std::string kEmpty = "ca-app-pub-1111111111111111/2222222222";

class AdMobFullScreen : public sdk_test::SdkTest {
  protected:
    // Loads an interstitial and returns it once the answer came (null on failure, with the error kept).
    template <class T>
    std::shared_ptr<T> LoadNow(const std::string& id, double advance = 1.0) {
        // The callback writes to this local by reference, so the answer has to arrive during the
        // Advance below. An id whose latency exceeds the default of 1 second needs a larger
        // advance value.
        std::shared_ptr<T> got;
        // Cleared so that an error kept from an earlier load cannot be taken for the result of
        // this one.
        error_.reset();
        T::Load(id, AdRequest{}.AddKeyword("unity-admob-sample"),
                typename T::LoadCallback(platform::Unowned([&](std::shared_ptr<T> ad, const LoadAdError* e) {
                    got = std::move(ad);
                    // Copied by value because the tests read the error after the callback has
                    // returned.
                    if (e) error_ = *e;
                })));
        Advance(advance);
        return got;
    }

    // Records the ad's events by name.
    void Record(FullScreenAd& ad) {
        // The handlers capture the fixture and not the ad, so the list outlives the ad and can
        // still show whether events fired after it was destroyed or released.
        ad.OnAdFullScreenContentOpened +=
            platform::Action(platform::Unowned([this] { events_.push_back("opened"); }));
        ad.OnAdImpressionRecorded +=
            platform::Action(platform::Unowned([this] { events_.push_back("impression"); }));
        ad.OnAdPaid += Delegate<void(const AdValue&)>(platform::Unowned([this](const AdValue& v) {
            events_.push_back("paid");
            // Only the latest value is kept; an ad that paid twice would show up as two "paid"
            // entries in the list.
            paid_ = v;
        }));
        ad.OnAdClicked += platform::Action(platform::Unowned([this] { events_.push_back("clicked"); }));
        // The message becomes part of the entry, so one comparison checks both that the show
        // failed and why, as in "failed:Internal error.".
        ad.OnAdFullScreenContentFailed += Delegate<void(const AdError&)>(
            platform::Unowned([this](const AdError& e) { events_.push_back("failed:" + e.GetMessage()); }));
        ad.OnAdFullScreenContentClosed +=
            platform::Action(platform::Unowned([this] { events_.push_back("closed"); }));
    }
    // Record uses this alias before it is declared, which works because member function bodies are
    // compiled as if the class were complete.
    template <class Sig>
    using Delegate = platform::Delegate<Sig>;

    std::optional<LoadAdError> error_;
    std::vector<std::string> events_;
    AdValue paid_;
};

TEST_F(AdMobFullScreen, LoadAnswersAfterTheIdsLatencyWithAdOrNoFill) {
    struct Case {
        std::string id;
        bool fill;
        double latency;
    };
    const Case cases[] = {{kGood, true, 0.3}, {kEmpty, false, 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        sandbox().SetFill(c.id, c.fill);
        sandbox().SetLatency(c.id, c.latency);
        bool answered = false;
        std::shared_ptr<InterstitialAd> ad;
        const LoadAdError* seenError = nullptr;
        // The message and code are read after the callback is over, so they come from this copy;
        // the raw pointer is only compared with null.
        std::optional<LoadAdError> copy;
        InterstitialAd::Load(
            c.id, AdRequest{},
            InterstitialAd::LoadCallback(platform::Unowned([&](auto a, const LoadAdError* e) {
                answered = true;
                ad = a;
                seenError = e;
                if (e) copy = *e;
            })));
        // The two advances bracket the latency. For 0.3 the checks fall at 0.25 and 0.35 seconds,
        // for 1.2 at 1.15 and 1.25, so an answer that is early or late by more than 0.05 is
        // caught.
        Advance(c.latency - 0.05);
        EXPECT_FALSE(answered) << "answered before its latency";
        Advance(0.1);
        ASSERT_TRUE(answered);
        EXPECT_EQ(ad != nullptr, c.fill);
        EXPECT_EQ(seenError != nullptr, !c.fill);
        if (c.fill) {
            EXPECT_TRUE(ad->CanShowAd());
            EXPECT_EQ(ad->GetAdUnitID(), c.id);
        } else {
            EXPECT_EQ(copy->GetCode(), 3);
            EXPECT_EQ(copy->GetMessage(), "No fill.");
        }
    }
}

TEST_F(AdMobFullScreen, GoogleTestIdsAlwaysFill) {
    auto& defaults = sandbox().Settings().defaults;
    // Applies to ids without a setting of their own. The sample ids ignore both this default and
    // the per-id setting below, while kGood at the end follows it and gets no ad.
    defaults.fill = false;
    // All three ids are loaded as interstitials, so it is the id that forces the fill, whatever ad
    // type it belongs to.
    for (const char* id : {TestAdUnits::Interstitial, TestAdUnits::Rewarded, TestAdUnits::AppOpen}) {
        sandbox().SetFill(id, false);  // even when the file says otherwise
        SCOPED_TRACE(id);
        EXPECT_NE(LoadNow<InterstitialAd>(id), nullptr);
    }
    EXPECT_EQ(LoadNow<InterstitialAd>(kGood), nullptr) << "other ids follow the settings";
}

TEST_F(AdMobFullScreen, OfflineLoadsFailWithANetworkError) {
    platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(LoadNow<RewardedAd>(TestAdUnits::Rewarded), nullptr);
    ASSERT_TRUE(error_);
    // Code 2 tells an unreachable network apart from the no-fill answer, which carries code 3.
    EXPECT_EQ(error_->GetCode(), 2);
}

TEST_F(AdMobFullScreen, RequestsAreRecordedWithTheirKeywords) {
    LoadNow<InterstitialAd>(kGood);
    // Asserted rather than expected, because the next line indexes the first entry.
    ASSERT_EQ(sandbox().Loads().size(), 1u);
    const auto& load = sandbox().Loads()[0];
    EXPECT_EQ(load.network, AdNetwork::AdMob);
    EXPECT_EQ(load.kind, AdKind::Interstitial);
    EXPECT_THAT(load.keywords, ElementsAre("unity-admob-sample"));
    EXPECT_TRUE(load.filled);
}

TEST_F(AdMobFullScreen, ShownInterstitialRunsItsEventsInOrderAndClosesAfterTheDisplayTime) {
    sandbox().Settings().fullScreenSeconds = 5;
    sandbox().Settings().defaults.ecpmUsd = 1500;  // 1.5 USD per impression
    auto ad = LoadNow<InterstitialAd>(kGood);
    ASSERT_TRUE(ad);
    Record(*ad);
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd()) << "an ad object is good for one show";
    EXPECT_TRUE(events_.empty()) << "events come later, not inside Show";
    Step();
    EXPECT_THAT(events_, ElementsAre("opened", "impression", "paid"));
    // The setting is a price per thousand impressions and the paid value is in millionths: 1500 /
    // 1000 = 1.5 USD, which is 1,500,000.
    EXPECT_EQ(paid_.Value, 1'500'000);
    EXPECT_EQ(paid_.CurrencyCode, "USD");
    ASSERT_TRUE(sandbox().IsShowingAd());
    // The 4.8 seconds and the single step before them stay below the 5-second display time; the
    // next 0.4 brings the total past 5.2, so the close falls between the two checks.
    Advance(4.8);
    EXPECT_TRUE(sandbox().IsShowingAd());
    Advance(0.4);
    EXPECT_FALSE(sandbox().IsShowingAd());
    EXPECT_THAT(events_, ElementsAre("opened", "impression", "paid", "closed"));
}

TEST_F(AdMobFullScreen, AdOnScreenKeepsCountingWhileTheGameIsPaused) {
    auto ad = LoadNow<InterstitialAd>(kGood);
    Record(*ad);
    // With a time scale of zero, game time stands still during the Advance. The ad still closes,
    // so its countdown has to run on unscaled time.
    platform::Time::SetTimeScale(0);
    ad->Show();
    Advance(6);
    EXPECT_FALSE(sandbox().IsShowingAd());
    EXPECT_EQ(events_.back(), "closed");
}

TEST_F(AdMobFullScreen, RewardIsGrantedBeforeCloseOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool closeEarly;
        bool rewardSetting;
        bool expectReward;
    };
    const Case cases[] = {
        {"watched to the end", false, true, true},
        {"dismissed early", true, true, false},
        {"id set to not reward", false, false, false},
    };
    // With automatic closing off, the ad stays up until the loop body closes it, which lets each
    // case choose the moment.
    sandbox().Settings().autoClose = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the cases, so entries from the previous one have to go
        // before the full sequence is compared.
        events_.clear();
        sandbox().SetRewardEarned(TestAdUnits::Rewarded, c.rewardSetting);
        auto ad = LoadNow<RewardedAd>(TestAdUnits::Rewarded);
        ASSERT_TRUE(ad);
        Record(*ad);
        // The reward goes into the same list as the ad's own events, so the comparison also proves
        // that it lands between "paid" and "closed".
        ad->Show(RewardedAd::RewardCallback(
            platform::Unowned([this](Reward r) { events_.push_back("reward:" + r.Type); })));
        Step();
        if (c.closeEarly) {
            Advance(2);
            // At 2 seconds the ordinary close is refused and changes nothing; CloseShownAd then
            // takes the ad down regardless of the countdown, and no reward follows.
            EXPECT_FALSE(sandbox().Close()) << "the close button waits for the countdown";
            sandbox().CloseShownAd(false);
        } else {
            // After 5.1 seconds the countdown is over, so the ad is marked closable and the
            // ordinary close succeeds.
            Advance(5.1);
            ASSERT_TRUE(sandbox().ShownAd());
            EXPECT_TRUE(sandbox().ShownAd()->closable);
            EXPECT_TRUE(sandbox().Close());
        }
        Step();
        std::vector<std::string> expected = {"opened", "impression", "paid"};
        if (c.expectReward) expected.push_back("reward:coins");
        expected.push_back("closed");
        EXPECT_EQ(events_, expected);
    }
}

TEST_F(AdMobFullScreen, SecondShowAndShowOverAnotherAdFail) {
    sandbox().Settings().autoClose = false;
    auto first = LoadNow<InterstitialAd>(kGood);
    auto second = LoadNow<AppOpenAd>(TestAdUnits::AppOpen);
    ASSERT_TRUE(first && second);
    Record(*first);
    first->Show();
    Step();
    std::vector<std::string> secondEvents;
    // Kept in a separate list so that the failure of the second ad does not mix with the events of
    // the first, which is on screen.
    second->OnAdFullScreenContentFailed += platform::Delegate<void(const AdError&)>(
        platform::Unowned([&](const AdError& e) { secondEvents.push_back(e.GetMessage()); }));
    second->Show();
    Step();
    EXPECT_THAT(secondEvents, ElementsAre("Another full-screen ad is already showing."));
    // The screen is freed first, so that the next failure can only come from reusing a shown ad
    // and not from another ad being up.
    sandbox().CloseShownAd(false);
    Step();
    // Drops what the first, successful show recorded, leaving only the outcome of the repeated
    // one.
    events_.clear();
    first->Show();
    Step();
    EXPECT_THAT(events_, ElementsAre("failed:The ad has already been shown."));
}

TEST_F(AdMobFullScreen, FailToShowSettingReportsAFailureInsteadOfOpening) {
    sandbox().SetFailToShow(kGood, true);
    // The setting does not affect loading: the ad arrives as usual and the failure appears only
    // once it is shown.
    auto ad = LoadNow<InterstitialAd>(kGood);
    Record(*ad);
    ad->Show();
    Advance(1);
    EXPECT_THAT(events_, ElementsAre("failed:Internal error."));
    EXPECT_FALSE(sandbox().IsShowingAd());
}

TEST_F(AdMobFullScreen, ExpiredAdCanNoLongerBeShown) {
    sandbox().Settings().adExpirySeconds = 10;
    auto ad = LoadNow<InterstitialAd>(kGood);
    EXPECT_TRUE(ad->CanShowAd());
    // The answer came during LoadNow's own second, so after these 10 more the ad's age has reached
    // the limit whatever the latency was.
    Advance(10);
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(AdMobFullScreen, DestroyedAdGetsNoMoreEventsAndLeavesTheScreen) {
    // Without automatic closing, Destroy is the only thing here that can take the ad off the
    // screen.
    sandbox().Settings().autoClose = false;
    auto ad = LoadNow<InterstitialAd>(kGood);
    Record(*ad);
    ad->Show();
    // Called before any step, while the events queued by Show are still waiting; they must be
    // discarded and not delivered late.
    ad->Destroy();
    Advance(1);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(sandbox().IsShowingAd());
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(AdMobFullScreen, ReleasedAdObjectIsNeverCalled) {
    auto ad = LoadNow<InterstitialAd>(kGood);
    Record(*ad);
    ad->Show();
    ad.reset();  // the owner dropped it while its events were pending
    // Long enough for an ad that was still alive to open and close, so an empty list means that
    // neither the pending events nor a later close got through.
    Advance(6);
    EXPECT_TRUE(events_.empty());
}

// The owner of a load callback is destroyed before the answer arrives.
class LoadOwner : public platform::Behaviour {
  public:
    // Ties a callback to its owner in both supported ways: a bound member function, and a lambda
    // with the owner passed beside it. Either is skipped once the owner is destroyed.
    void StartLoad() {
        InterstitialAd::Load(TestAdUnits::Interstitial, AdRequest{},
                             InterstitialAd::LoadCallback(this, &LoadOwner::OnLoaded));
        RewardedAd::Load(TestAdUnits::Rewarded, AdRequest{},
                         RewardedAd::LoadCallback([this](auto, const LoadAdError*) { ++answers; }, this));
    }
    void OnLoaded(std::shared_ptr<InterstitialAd>, const LoadAdError*) { ++answers; }
    // Static so that it can still be read after the owner is gone; it therefore has to be reset
    // before use.
    static inline int answers = 0;
};

TEST_F(AdMobFullScreen, AnswersAreNotDeliveredToDestroyedOwners) {
    LoadOwner::answers = 0;
    auto& go = platform::GameObject::Create("owner");
    auto& owner = go.AddComponent<LoadOwner>();
    owner.StartLoad();
    platform::Destroy(&go);
    Advance(2);
    EXPECT_EQ(LoadOwner::answers, 0);

    // The counterpart with a living owner: one interstitial and one rewarded answer make 2, which
    // shows that the 0 above was due to the destruction and not to loads that never finish.
    auto& alive = platform::GameObject::Create("alive").AddComponent<LoadOwner>();
    alive.StartLoad();
    Advance(2);
    EXPECT_EQ(LoadOwner::answers, 2);
}

TEST_F(AdMobFullScreen, ResponseInfoNamesTheLoadedAdapterUnlessTheSandboxWithholdsIt) {
    auto ad = LoadNow<InterstitialAd>(kGood);
    const AdapterResponseInfo* adapter = ad->GetResponseInfo().GetLoadedAdapterResponseInfo();
    ASSERT_NE(adapter, nullptr);
    EXPECT_FALSE(adapter->AdSourceName.empty());
    EXPECT_FALSE(adapter->AdSourceId.empty());
    EXPECT_FALSE(ad->GetResponseInfo().GetResponseId().empty());
    EXPECT_NE(ad->GetResponseInfo().ToString().find(ad->GetResponseInfo().GetResponseId()),
              std::string::npos);

    // Only the adapter details are switched off. Despite the constant's name, the id fills here,
    // since nothing in this test tells it not to.
    AdUnitBehaviour noInfo;
    noInfo.adapterInfo = false;
    sandbox().SetAdUnit(kEmpty, noInfo);
    auto bare = LoadNow<InterstitialAd>(kEmpty);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetResponseInfo().GetLoadedAdapterResponseInfo(), nullptr);
}

TEST_F(AdMobFullScreen, ManualDeliveryHoldsAnswersUntilDelivered) {
    sandbox().SetManualDelivery(true);
    std::vector<std::string> order;
    InterstitialAd::Load(kGood, AdRequest{},
                         InterstitialAd::LoadCallback(
                             platform::Unowned([&](auto, const LoadAdError*) { order.push_back("a"); })));
    // Makes the second request due before the first, so delivery by due time gives "b" and then
    // "a", whereas delivery by request order would give the reverse.
    sandbox().SetLatency(kEmpty, 0.1);
    InterstitialAd::Load(kEmpty, AdRequest{},
                         InterstitialAd::LoadCallback(
                             platform::Unowned([&](auto, const LoadAdError*) { order.push_back("b"); })));
    Advance(3);
    EXPECT_TRUE(order.empty());
    // Both answers are overdue after 3 seconds yet still queued: passing time alone releases
    // nothing in this mode.
    EXPECT_EQ(sandbox().PendingCount(), 2u);
    EXPECT_TRUE(sandbox().DeliverNext());
    EXPECT_THAT(order, ElementsAre("b")) << "earliest due first";
    // Returns how many answers it delivered, here the one that DeliverNext left behind. With the
    // queue empty, DeliverNext reports false.
    EXPECT_EQ(sandbox().DeliverAll(), 1);
    EXPECT_THAT(order, ElementsAre("b", "a"));
    EXPECT_FALSE(sandbox().DeliverNext());
}

TEST_F(AdMobFullScreen, BackgroundedAppCannotShow) {
    auto ad = LoadNow<AppOpenAd>(TestAdUnits::AppOpen);
    Record(*ad);
    // Focus is lost after the load and before Show, so it is the show that is refused. The refusal
    // arrives as an event on the next step, like other show failures.
    platform::Application::NotifyFocus(false);
    ad->Show();
    Step();
    EXPECT_THAT(events_, ElementsAre("failed:The app must be in the foreground to show an ad."));
}

}  // namespace
