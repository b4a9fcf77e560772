// AdMob banner and medium-rectangle views, and the app-state notifier.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"
#include "platform/sdk/admob/BannerView.h"
#include "platform/sdk/admob/MobileAds.h"

using namespace platform::sdk;
using namespace platform::sdk::admob;
using ::testing::ElementsAre;

namespace {

// Checks banner views through the order of their events and through the placements the sandbox
// reports for them. A view is built with an id, size and position, Record is attached before
// LoadAd, and moving simulated time then delivers the answer. Impressions and payments depend on a
// creative being visible, not merely loaded. The remaining tests cover SDK start-up and app-state
// changes, whose callbacks likewise wait for time to move.
class Banners : public sdk_test::SdkTest {
  protected:
    void Record(BannerView& view) {
        view.OnBannerAdLoaded += platform::Action(platform::Unowned([this] { log_.push_back("loaded"); }));
        // Only the numeric code goes into the entry, so a load without fill reads "failed:3".
        view.OnBannerAdLoadFailed += platform::Delegate<void(const LoadAdError&)>(platform::Unowned(
            [this](const LoadAdError& e) { log_.push_back("failed:" + std::to_string(e.GetCode())); }));
        view.OnAdImpressionRecorded +=
            platform::Action(platform::Unowned([this] { log_.push_back("impression"); }));
        view.OnAdPaid += platform::Delegate<void(const AdValue&)>(
            platform::Unowned([this](const AdValue&) { log_.push_back("paid"); }));
    }
    std::vector<std::string> log_;
};

TEST_F(Banners, LoadedViewIsOnScreenAndPaysOncePerCreative) {
    BannerView view(TestAdUnits::Banner,
                    AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
                    AdPosition::Bottom);
    Record(view);
    view.LoadAd(AdRequest{});
    Advance(1);
    EXPECT_THAT(log_, ElementsAre("loaded", "impression", "paid"));
    const auto p = sandbox().Placements();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].position, "Bottom");
    // The simulated screen is 360 by 640, so full width gives 360. A bottom banner of height 56
    // starts at 640 - 56 = 584.
    EXPECT_EQ(p[0].widthDp, 360);
    EXPECT_EQ(p[0].heightDp, 56);
    EXPECT_EQ(p[0].yDp, 640 - 56);
    EXPECT_TRUE(p[0].visible);
    // Hiding and showing again keeps the same creative, whose impression has already been counted,
    // so the log stays at three entries.
    view.Hide();
    view.Show();
    Step();
    EXPECT_EQ(log_.size(), 3u) << "showing the same creative again pays nothing";
}

TEST_F(Banners, HiddenViewPaysWhenFirstShown) {
    BannerView mrec(TestAdUnits::Banner, AdSize::MediumRectangle(), AdPosition::Center);
    Record(mrec);
    // Hidden before the load, so the creative arrives while nobody can see it: "loaded" is
    // reported, but the impression and payment wait for Show.
    mrec.Hide();
    mrec.LoadAd(AdRequest{});
    Advance(1);
    EXPECT_THAT(log_, ElementsAre("loaded"));
    EXPECT_FALSE(sandbox().Placements()[0].visible);
    EXPECT_EQ(sandbox().Placements()[0].kind, AdKind::MRec);
    mrec.Show();
    Step();
    EXPECT_THAT(log_, ElementsAre("loaded", "impression", "paid"));
    const auto p = sandbox().Placements()[0];
    // A 300 by 250 rectangle centred on the 360 by 640 screen: (360 - 300) / 2 = 30 across and
    // (640 - 250) / 2 = 195 down.
    EXPECT_EQ(p.xDp, 30);
    EXPECT_EQ(p.yDp, 195);
}

TEST_F(Banners, FailedLoadAndDestroyedViewsBehave) {
    const std::string id = "ca-app-pub-1111111111111111/3333333333";
    sandbox().SetFill(id, false);
    auto view = std::make_unique<BannerView>(id, AdSize::Banner(), AdPosition::Top);
    Record(*view);
    view->LoadAd(AdRequest{});
    Advance(1);
    EXPECT_THAT(log_, ElementsAre("failed:3"));
    // A failed load leaves the view registered, so its placement is still listed, only not
    // visible.
    EXPECT_FALSE(sandbox().Placements()[0].visible) << "nothing to draw without a creative";

    // Filling is turned on so that the second load would succeed; the silence that follows is then
    // due to the view's destruction and not to another failure.
    sandbox().SetFill(id, true);
    view->LoadAd(AdRequest{});
    view.reset();  // destroyed with its load pending
    Advance(1);
    EXPECT_THAT(log_, ElementsAre("failed:3"));
    // Destroying the view removes its placement altogether, unlike the failed load above, which
    // only left it invisible.
    EXPECT_TRUE(sandbox().Placements().empty());
}

TEST_F(Banners, RefreshLoadsANewCreativeWhileVisible) {
    sandbox().Settings().bannerRefreshSeconds = 30;
    BannerView view(TestAdUnits::Banner, AdSize::Banner(), AdPosition::Top);
    Record(view);
    view.LoadAd(AdRequest{});
    Advance(1);
    // Taken before the refresh is due, to be compared with the id of the creative that replaces
    // it.
    const std::string first = view.GetResponseInfo().GetResponseId();
    // Passes the 30-second interval once and stops well short of a second refresh, so exactly one
    // more set of events is expected. The new creative counts and pays afresh.
    Advance(30.5);
    EXPECT_THAT(log_, ElementsAre("loaded", "impression", "paid", "loaded", "impression", "paid"));
    EXPECT_NE(view.GetResponseInfo().GetResponseId(), first);
}

TEST_F(Banners, MobileAdsInitialisationReportsAdaptersOrNullStatus) {
    sandbox().Settings().admobAdapters = {
        {"com.google.ads.mediation.applovin.AppLovinMediationAdapter", false},
        {"com.google.android.gms.ads.MobileAds", true}};
    std::vector<std::string> seen;
    // Records a null status apart from the list, so a failed start is not confused with one that
    // reported no adapters.
    bool nullStatus = false;
    MobileAds::Initialize(MobileAds::InitCallback(platform::Unowned([&](const InitializationStatus* status) {
        if (!status) {
            nullStatus = true;
            return;
        }
        for (const auto& [name, s] : status->getAdapterStatusMap())
            seen.push_back(name + (s.InitializationState == AdapterState::Ready ? " ready" : " not ready"));
    })));
    // Initialize returns before its callback runs; the status comes only with the Advance below.
    EXPECT_TRUE(seen.empty());
    Advance(1);
    EXPECT_THAT(seen, ElementsAre("com.google.ads.mediation.applovin.AppLovinMediationAdapter not ready",
                                  "com.google.android.gms.ads.MobileAds ready"));
    EXPECT_FALSE(nullStatus);
    EXPECT_TRUE(MobileAds::IsInitialized());
}

TEST(MobileAdsInit, MissingApplicationIdOrSandboxFailureGiveNullStatus) {
    // The two passes fail in different ways, first through the application id and then through the
    // failure flag. Each builds its own world, so neither inherits the initialised state or the
    // log of the other.
    for (bool failFlag : {false, true}) {
        platform::TestWorld world(platform::TestWorldOptions{.manualSdkDelivery = false});
        auto& s = Sandbox::Current().Settings();
        s.admobApplicationId = failFlag ? "app" : "";
        s.admobInitFails = failFlag;
        int nulls = 0;
        // Counts null answers, so the expected 1 shows that the callback ran even though start-up
        // failed, and that it did not report null twice.
        MobileAds::Initialize(MobileAds::InitCallback(
            platform::Unowned([&](const InitializationStatus* st) { nulls += st == nullptr; })));
        world.Step(1);
        EXPECT_EQ(nulls, 1);
        EXPECT_FALSE(MobileAds::IsInitialized());
        if (!failFlag) {
            EXPECT_TRUE(world.LoggedContaining("no application id"));
        }
    }
}

TEST_F(Banners, WindowFocusDrivesTheAppStateNotifier) {
    std::vector<std::string> states;
    AppStateEventNotifier::AppStateChanged += platform::Delegate<void(AppState)>(
        platform::Unowned([&](AppState s) { states.push_back(AppStateName(s)); }));
    // Both changes happen before a single step, yet neither cancels the other: they are queued and
    // delivered in order on the next update.
    platform::Application::NotifyFocus(false);
    platform::Application::NotifyFocus(true);
    EXPECT_TRUE(states.empty()) << "heard on the next update, not inside the focus call";
    Step();
    EXPECT_THAT(states, ElementsAre("Background", "Foreground"));
    // The last state delivered was already Foreground, so this notification is dropped and the
    // count stays at 2.
    AppStateEventNotifier::NotifyAppState(AppState::Foreground);
    Step();
    EXPECT_EQ(states.size(), 2u) << "a repeat of the current state is not an event";
}

}  // namespace
