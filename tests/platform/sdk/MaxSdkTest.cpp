// The simulated AppLovin MAX SDK: initialisation, full-screen loads and shows by id, banners and MRECs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/max/MaxSdk.h"
#include "platform/sdk/max/MaxSdkCallbacks.h"

using namespace platform::sdk;
using namespace platform::sdk::max;
using ::testing::ElementsAre;

namespace {

// Drives a simulated ad mediation SDK by ad id and checks which shared events fire, in what order
// and with what data. Tests subscribe first, then make the calls, then use Advance or Step,
// because answers arrive on a later simulated frame. RecordAll turns interstitial and rewarded
// events into "event:id" entries in log_, while last_, error_ and reward_ keep the latest
// payloads. Sandbox settings choose the outcome, such as no fill, a failed show or an ad that
// stays open. Initialize has to come before any load that should succeed.
const std::string kInterHi = "aaaaaaaaaaaaaaaa";
const std::string kInterLo = "bbbbbbbbbbbbbbbb";
const std::string kRewarded = "cccccccccccccccc";

class Max : public sdk_test::SdkTest {
  protected:
    using AdHandler = platform::Delegate<void(const std::string&, const AdInfo&)>;
    using ErrorHandler = platform::Delegate<void(const std::string&, const ErrorInfo&)>;

    void Initialize() {
        bool ok = false;
        MaxSdkCallbacks::OnSdkInitializedEvent += platform::Delegate<void(const SdkConfiguration&)>(
            platform::Unowned([&](const SdkConfiguration& c) { ok = c.IsSuccessfullyInitialized; }));
        MaxSdk::InitializeSdk();
        Advance(1);
        // A failed ASSERT leaves only this helper, not the calling test, whose later loads would
        // then fail as well.
        ASSERT_TRUE(ok);
    }
    // Records every interstitial and rewarded callback as "event:id".
    void RecordAll() {
        using C = MaxSdkCallbacks;
        // Builds a handler for one event name. The lambda keeps the bare pointer, so pass string
        // literals, which outlive the subscription.
        const auto ad = [this](const char* name) {
            return AdHandler(platform::Unowned([this, name](const std::string& id, const AdInfo& info) {
                log_.push_back(std::string(name) + ":" + id);
                // Overwritten by each ad event, so after a full show it holds what the hidden
                // event carried.
                last_ = info;
            }));
        };
        const auto err = [this](const char* name) {
            return ErrorHandler(platform::Unowned([this, name](const std::string& id, const ErrorInfo& e) {
                log_.push_back(std::string(name) + ":" + id);
                error_ = e;
            }));
        };
        C::Interstitial::OnAdLoadedEvent += ad("loaded");
        C::Interstitial::OnAdLoadFailedEvent += err("loadFailed");
        C::Interstitial::OnAdDisplayedEvent += ad("displayed");
        C::Interstitial::OnAdRevenuePaidEvent += ad("revenue");
        C::Interstitial::OnAdClickedEvent += ad("clicked");
        C::Interstitial::OnAdHiddenEvent += ad("hidden");
        // This event carries an AdInfo as a third argument, so the two-argument err helper cannot
        // serve it.
        C::Interstitial::OnAdDisplayFailedEvent +=
            platform::Delegate<void(const std::string&, const ErrorInfo&, const AdInfo&)>(
                platform::Unowned([this](const std::string& id, const ErrorInfo& e, const AdInfo&) {
                    log_.push_back("displayFailed:" + id);
                    error_ = e;
                }));
        // Rewarded events reuse the interstitial names, so only the id tells the formats apart in
        // log_. Load failures, clicks and display failures of rewarded ads are not recorded.
        C::Rewarded::OnAdLoadedEvent += ad("loaded");
        C::Rewarded::OnAdDisplayedEvent += ad("displayed");
        C::Rewarded::OnAdRevenuePaidEvent += ad("revenue");
        C::Rewarded::OnAdHiddenEvent += ad("hidden");
        C::Rewarded::OnAdReceivedRewardEvent +=
            platform::Delegate<void(const std::string&, const Reward&, const AdInfo&)>(
                platform::Unowned([this](const std::string& id, const Reward& r, const AdInfo&) {
                    log_.push_back("reward:" + id);
                    reward_ = r;
                }));
    }

    std::vector<std::string> log_;
    AdInfo last_;
    ErrorInfo error_;
    Reward reward_;
};

TEST(MaxInit, InitialisationNeedsTheSdkKeyAndReportsItsOutcome) {
    struct Case {
        const char* name;
        std::string key;
        bool fails;
        bool expect;
    };
    const Case cases[] = {
        {"with key", "k", false, true}, {"no key", "", false, false}, {"sandbox fails", "k", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own world instead of using the fixture, so that initialisation
        // starts over and one case cannot leave the SDK started for the next.
        platform::TestWorld world(platform::TestWorldOptions{.manualSdkDelivery = false});
        auto& sandbox = Sandbox::Current();
        // Clears the key in the settings first, so the "no key" case really has none; the other
        // two then supply "k" through SetSdkKey.
        sandbox.Settings().maxSdkKey.clear();
        sandbox.Settings().maxInitFails = c.fails;
        if (!c.key.empty()) MaxSdk::SetSdkKey(c.key);
        std::vector<bool> answers;
        MaxSdkCallbacks::OnSdkInitializedEvent += platform::Delegate<void(const SdkConfiguration&)>(
            platform::Unowned([&](const SdkConfiguration& config) {
                answers.push_back(config.IsSuccessfullyInitialized);
            }));
        MaxSdk::InitializeSdk();
        EXPECT_TRUE(answers.empty());
        world.Step(1);
        // Matches exactly one answer, so a second callback would fail here just as a missing one
        // would.
        EXPECT_THAT(answers, ElementsAre(c.expect));
        EXPECT_EQ(MaxSdk::IsInitialized(), c.expect);
    }
}

// Leaves out Initialize on purpose. The load is still answered, with a failure, so a caller
// waiting for a callback is not left hanging.
TEST_F(Max, LoadsBeforeInitialisationFail) {
    RecordAll();
    MaxSdk::LoadInterstitial(kInterHi);
    Advance(1);
    EXPECT_THAT(log_, ElementsAre("loadFailed:" + kInterHi));
    EXPECT_EQ(error_.Code, ErrorCode::AdLoadFailed);
}

TEST_F(Max, EachIdLoadsOrFailsOnItsOwnAndCallbacksNameTheId) {
    Initialize();
    RecordAll();
    // Fill is switched off for one id only, which shows that two loads made together end
    // independently.
    sandbox().SetFill(kInterLo, false);
    MaxSdk::LoadInterstitial(kInterHi);
    MaxSdk::LoadInterstitial(kInterLo);
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInterHi));
    Advance(1);
    EXPECT_THAT(log_, ElementsAre("loaded:" + kInterHi, "loadFailed:" + kInterLo));
    EXPECT_EQ(error_.Code, ErrorCode::NoFill);
    EXPECT_TRUE(MaxSdk::IsInterstitialReady(kInterHi));
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInterLo));
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady(kInterHi)) << "formats are apart";
}

TEST_F(Max, ShownInterstitialReportsDisplayedRevenueThenHiddenAndIsUsedUp) {
    Initialize();
    RecordAll();
    // The eCPM is the price of a thousand impressions, so 12.0 becomes a revenue of 12 / 1000 =
    // 0.012 for the single show below.
    sandbox().Settings().defaults.ecpmUsd = 12.0;
    sandbox().Settings().defaults.networkName = "Vungle";
    MaxSdk::LoadInterstitial(kInterHi);
    Advance(1);
    // Drops the "loaded" entry so that the later match covers the show alone.
    log_.clear();
    MaxSdk::ShowInterstitial(kInterHi, "level_end");
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInterHi)) << "a shown ad is no longer ready";
    Advance(6);
    EXPECT_THAT(log_, ElementsAre("displayed:" + kInterHi, "revenue:" + kInterHi, "hidden:" + kInterHi));
    EXPECT_DOUBLE_EQ(last_.Revenue, 0.012);
    EXPECT_EQ(last_.NetworkName, "Vungle");
    EXPECT_EQ(last_.AdUnitIdentifier, kInterHi);
    EXPECT_EQ(last_.AdFormat, "INTER");
    EXPECT_EQ(last_.Placement, "level_end");
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInterHi));
}

TEST_F(Max, RewardedGrantsTheRewardBeforeHiddenUnlessDismissedEarly) {
    Initialize();
    RecordAll();
    // With automatic closing off, the ad stays up until CloseShownAd, so the test decides how long
    // it was watched.
    sandbox().Settings().autoClose = false;
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "dismissed early" : "watched");
        log_.clear();
        MaxSdk::LoadRewardedAd(kRewarded);
        Advance(1);
        MaxSdk::ShowRewardedAd(kRewarded);
        // The watched pass waits 5.5 s and then closes with true; the early pass waits 1 s and
        // closes with false, which must leave out only the reward entry.
        Advance(early ? 1 : 5.5);
        sandbox().CloseShownAd(!early);
        Step();
        if (early)
            EXPECT_THAT(log_, ElementsAre("loaded:" + kRewarded, "displayed:" + kRewarded,
                                          "revenue:" + kRewarded, "hidden:" + kRewarded));
        else
            EXPECT_THAT(log_,
                        ElementsAre("loaded:" + kRewarded, "displayed:" + kRewarded, "revenue:" + kRewarded,
                                    "reward:" + kRewarded, "hidden:" + kRewarded));
    }
    // The second pass grants nothing and reward_ is not reset between passes, so this value comes
    // from the watched one.
    EXPECT_EQ(reward_.Label, "coins");
}

TEST_F(Max, ShowingAnAdThatIsNotReadyOrFailsReportsADisplayFailure) {
    Initialize();
    RecordAll();
    // Nothing was loaded for this id, so the show is refused as not ready. The second half loads
    // an ad that then fails to appear, which has its own error code.
    MaxSdk::ShowInterstitial(kInterHi);
    Step();
    EXPECT_THAT(log_, ElementsAre("displayFailed:" + kInterHi));
    EXPECT_EQ(error_.Code, ErrorCode::FullscreenAdNotReady);

    sandbox().SetFailToShow(kInterLo, true);
    MaxSdk::LoadInterstitial(kInterLo);
    Advance(1);
    log_.clear();
    MaxSdk::ShowInterstitial(kInterLo);
    Step();
    EXPECT_THAT(log_, ElementsAre("displayFailed:" + kInterLo));
    EXPECT_EQ(error_.Code, ErrorCode::AdDisplayFailed);
    // A failed show uses up the ad as well, so it takes another load before the next try.
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInterLo));
    EXPECT_FALSE(sandbox().IsShowingAd());
}

TEST_F(Max, LoadOfAnIdAlreadyLoadingIsIgnoredAndOfAReadyIdAnswersAgain) {
    Initialize();
    RecordAll();
    MaxSdk::LoadInterstitial(kInterHi);
    // The repeat joins the load already under way: the sandbox counts one load and one "loaded"
    // event follows.
    MaxSdk::LoadInterstitial(kInterHi);
    Advance(1);
    EXPECT_EQ(sandbox().LoadCount(kInterHi), 1);
    EXPECT_THAT(log_, ElementsAre("loaded:" + kInterHi));
    // The ad is ready by now, so the answer needs only a single Step instead of the full second
    // given to the first load.
    MaxSdk::LoadInterstitial(kInterHi);
    Step();
    EXPECT_THAT(log_, ElementsAre("loaded:" + kInterHi, "loaded:" + kInterHi));
}

class MaxListener : public platform::Behaviour {
  public:
    // Subscribes with this as the owner and never unsubscribes, relying on the event to skip the
    // handler once the component is destroyed.
    void OnEnable() override {
        MaxSdkCallbacks::Interstitial::OnAdLoadedEvent +=
            platform::Delegate<void(const std::string&, const AdInfo&)>(this, &MaxListener::OnLoaded);
    }
    void OnLoaded(const std::string&, const AdInfo&) { ++calls; }
    // Static, because the component is already gone when the test reads the count; the test resets
    // it first.
    static inline int calls = 0;
};

TEST_F(Max, SharedCallbacksSkipDestroyedSubscribers) {
    Initialize();
    MaxListener::calls = 0;
    auto& go = platform::GameObject::Create("listener");
    go.AddComponent<MaxListener>();
    MaxSdk::LoadInterstitial(kInterHi);
    // Destroyed between the load call and its answer, so the event fires with a dead subscriber
    // still in its list.
    platform::Destroy(&go);
    Advance(1);
    EXPECT_EQ(MaxListener::calls, 0);
}

TEST_F(Max, BannersAndMrecsArePlacedWhereTheirPositionsSayAndPayWhenSeen) {
    Initialize();
    std::vector<std::string> log;
    MaxSdkCallbacks::Banner::OnAdLoadedEvent += platform::Delegate<void(const std::string&, const AdInfo&)>(
        platform::Unowned([&](const std::string&, const AdInfo&) { log.push_back("banner loaded"); }));
    MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent +=
        platform::Delegate<void(const std::string&, const AdInfo&)>(
            platform::Unowned([&](const std::string&, const AdInfo&) { log.push_back("banner paid"); }));
    MaxSdkCallbacks::MRec::OnAdRevenuePaidEvent +=
        platform::Delegate<void(const std::string&, const AdInfo&)>(
            platform::Unowned([&](const std::string&, const AdInfo&) { log.push_back("mrec paid"); }));
    MaxSdk::CreateBanner(kInterHi, BannerPosition::BottomCenter);
    MaxSdk::CreateMRec(kRewarded, AdViewPosition::TopCenter);
    Advance(1);
    // The banner has loaded but is not shown yet, so no payment may appear before ShowBanner
    // below.
    EXPECT_THAT(log, ElementsAre("banner loaded")) << "a banner pays only once on screen";
    MaxSdk::ShowBanner(kInterHi);
    MaxSdk::ShowMRec(kRewarded);
    Step();
    EXPECT_THAT(log, ElementsAre("banner loaded", "banner paid", "mrec paid"));

    const auto placements = sandbox().Placements();
    ASSERT_EQ(placements.size(), 2u);
    // Placements come in creation order here: the banner first, the MRec second.
    const auto& banner = placements[0];
    EXPECT_EQ(banner.position, "BottomCenter");
    EXPECT_EQ(banner.widthDp, 320);
    EXPECT_EQ(banner.heightDp, 50);
    // On a screen 360 by 640 dp, a 320 by 50 banner centred at the bottom starts at x = 20 and y =
    // 590.
    EXPECT_EQ(banner.xDp, (360 - 320) / 2);
    EXPECT_EQ(banner.yDp, 640 - 50);
    EXPECT_TRUE(banner.visible);
    const auto& mrec = placements[1];
    EXPECT_EQ(mrec.kind, AdKind::MRec);
    EXPECT_EQ(mrec.yDp, 0);
    EXPECT_EQ(mrec.heightDp, 250);

    // Hiding keeps the entry and clears its visible flag, whereas destroying the MRec removes its
    // entry, so one of two is left.
    MaxSdk::HideBanner(kInterHi);
    EXPECT_FALSE(sandbox().Placements()[0].visible);
    MaxSdk::DestroyMRec(kRewarded);
    EXPECT_EQ(sandbox().Placements().size(), 1u);
}

TEST_F(Max, DestroyedBannerDropsItsPendingLoad) {
    Initialize();
    int loaded = 0;
    MaxSdkCallbacks::Banner::OnAdLoadedEvent += platform::Delegate<void(const std::string&, const AdInfo&)>(
        platform::Unowned([&](const std::string&, const AdInfo&) { ++loaded; }));
    MaxSdk::CreateBanner(kInterHi, BannerPosition::TopCenter);
    // Comes before the load can answer; if the pending load survived, loaded would end at 1.
    MaxSdk::DestroyBanner(kInterHi);
    Advance(1);
    EXPECT_EQ(loaded, 0);
}

TEST_F(Max, TestDeviceIdsAreKept) {
    const std::vector<std::string> ids = {"device-1", "device-2"};
    MaxSdk::SetTestDeviceAdvertisingIdentifiers(ids);
    // The vectors are compared element by element, so the order of the ids has to survive too.
    EXPECT_EQ(MaxSdk::TestDeviceAdvertisingIdentifiers(), ids);
}

}  // namespace
