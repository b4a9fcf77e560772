// Banner and MREC units of both networks: view recreation along the id list, show/hide/destroy and their
// lines, showing on load, and handlers that run once per callback however many loads ran.
#include <gtest/gtest.h>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "AdUnitsTestSupport.h"
#include "platform/sdk/solar/SolarEngine.h"

using adtest::AdMobId;
using adtest::AdWorld;
using adtest::MaxId;

namespace {

// Fixture whose helpers ask the SDK sandbox what is placed at the moment of the call, so a test
// has to let the answers arrive (Deliver or Run) before it checks a view. Nothing is cached
// between two checks.
class AdUnitsBanner : public AdWorld {
  protected:
    // Returns a copy of the sandbox's placement list, a snapshot that later shows and hides do not
    // change.
    static std::vector<platform::sdk::InlinePlacement> Placements() {
        return platform::sdk::Sandbox::Current().Placements();
    }
    // True only when the id is both placed and on screen. False therefore has two meanings, hidden
    // or not placed, and a test that must tell them apart asks Placed as well.
    static bool Visible(std::string_view id) {
        for (const auto& p : Placements())
            if (p.adUnitId == id && p.visible) return true;
        return false;
    }
    // Ignores visibility: a hidden view still counts as placed, and the answer turns false once
    // the view is gone.
    static bool Placed(std::string_view id) {
        for (const auto& p : Placements())
            if (p.adUnitId == id) return true;
        return false;
    }
    // Counts the lines that begin with prefix, for messages that end in text from the SDK. rfind
    // with position 0 can only match at the start of the line, and each true comparison adds 1 to
    // the sum.
    static int StartingWith(std::string_view prefix) {
        int n = 0;
        for (const auto& line : Lines()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

// Two ids, the first without fill. The failure drops the view made for id 1, moves Priority from 0
// to 1 and schedules a load, which must build a new view because a view belongs to one ad unit id.
TEST_F(AdUnitsBanner, AdMobBannerRecreatesItsViewForTheNextIdAfterAFailure) {
    auto& unit = AddReady<AdmobBanner>({AdMobId(1), AdMobId(2)});
    // Set explicitly so that the checks can straddle it: after 0.1 s the retry must not have gone
    // out, after 0.1 + 0.15 = 0.25 s it must have.
    unit.nextAdLoadDelay = 0.2f;
    Fill(unit.adIds[0], false);
    unit.LoadAd();
    EXPECT_TRUE(Logged("Creating banner view"));
    EXPECT_TRUE(Logged("Loading Admob Banner."));
    Deliver();
    EXPECT_EQ(StartingWith("Admob Banner failed to load an ad with error : "), 1);
    EXPECT_TRUE(Logged("Destroying banner ad."));
    // Between the failure and the retry the unit holds no view at all, so code that runs in this
    // gap has to cope with a null bannerView().
    EXPECT_EQ(unit.bannerView(), nullptr);
    EXPECT_EQ(unit.Priority, 1);
    Run(0.1f);
    EXPECT_EQ(LoadsOf(unit.adIds[1]), 0);
    Run(0.15f);
    EXPECT_EQ(Count("Creating banner view"), 2);
    EXPECT_EQ(LoadsOf(unit.adIds[1]), 1);
    ASSERT_TRUE(unit.AdReady());
    // A successful load puts Priority back to 0 although the second id is the one loaded; CurrAdId
    // is what remembers it. The MAX full-screen units differ: they keep Priority on the loaded id
    // until the ad is dismissed.
    EXPECT_EQ(unit.Priority, 0);
    EXPECT_EQ(unit.CurrAdId, unit.adIds[1]);
    EXPECT_EQ(unit.bannerView()->GetAdUnitID(), unit.adIds[1]);
    EXPECT_EQ(StartingWith(" Admob Banner loaded an ad with response : "), 1);
}

// With a single id there is nothing to move on to: Priority stays 0, no LoadAd is pending and the
// view is kept. Another attempt therefore has to come from a caller.
TEST_F(AdUnitsBanner, AdMobBannerWhoseOnlyIdFailsKeepsTheFailedViewAndStops) {
    auto& unit = AddReady<AdmobBanner>({AdMobId(1)});
    Fill(unit.adIds[0], false);
    unit.LoadAd();
    Deliver();
    EXPECT_EQ(unit.Priority, 0);
    EXPECT_NE(unit.bannerView(), nullptr);
    EXPECT_FALSE(unit.AdReady());
    EXPECT_FALSE(unit.IsInvoking("LoadAd"));
    EXPECT_FALSE(Logged("Destroying banner ad."));
}

// The test switch changes only the id handed to the view. CurrAdId still reports the configured
// id, so the two must not be expected to match while isTestAd is on.
TEST_F(AdUnitsBanner, AdMobViewUsesTheTestIdAndItsSize) {
    auto& banner = AddReady<AdmobBanner>({AdMobId(1)});
    auto& mrec = AddReady<AdMobMRec>({AdMobId(2)});
    banner.isTestAd = true;
    mrec.isTestAd = true;
    // Has to be set before LoadAd, since the view is created inside that call with the position of
    // that moment. The checks below rely on the same fact: they read both views without any
    // Deliver.
    mrec.adPosition = platform::sdk::admob::AdPosition::Center;
    banner.LoadAd();
    mrec.LoadAd();
    ASSERT_NE(banner.bannerView(), nullptr);
    EXPECT_EQ(banner.bannerView()->GetAdUnitID(), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(banner.CurrAdId, banner.adIds[0]);
    EXPECT_TRUE(banner.bannerView()->GetAdSize().IsAdaptive());
    EXPECT_EQ(mrec.bannerView()->GetAdUnitID(), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(mrec.bannerView()->GetAdSize(), platform::sdk::admob::AdSize::MediumRectangle());
    EXPECT_EQ(mrec.bannerView()->GetPosition(), platform::sdk::admob::AdPosition::Center);
    EXPECT_TRUE(Logged("Creating Admob MREC view"));
}

// Show, hide and destroy of the AdMob pair in every state, with the lines each writes.
TEST_F(AdUnitsBanner, AdMobShowHideDestroyLines) {
    // One row per class with the lines it is expected to write. The add pointer lets a single loop
    // build either class, and showLines may be empty for a class that shows its view without a
    // line.
    struct Case {
        const char* className;
        AbstractAd& (*add)(platform::GameObject&);
        std::vector<std::string> showLines;  // written by a show of a held view
        const char* hideLine;
        const char* destroyLine;
        const char* notReady;
        const char* refused;
    } cases[] = {
        {"AdmobBanner",
         &adtest::AddUnit<AdmobBanner>,
         {},
         "",
         "Destroying banner ad.",
         "Admob Banner is not ready yet.",
         "Admob Banner Show Called But Returned."},
        {"AdMobMRec",
         &adtest::AddUnit<AdMobMRec>,
         {"Showing Admob MREC None ad."},
         "Hiding Admob MREC None ad.",
         "Destroying Admob MREC None ad.",
         "Admob MREC is not ready yet.",
         "Admob MREC Show Called But Returned."},
    };
    int n = 0;
    // Walks one unit through its states in order: not initialised, initialised without a view,
    // loaded, hidden, shown, ads removed, destroyed. Each step starts from the state the previous
    // one left, so the calls cannot be reordered freely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        platform::Debug::ClearCaptured();
        // The cast is valid because both classes in the table derive from AdMobViewAd; a row for a
        // class outside that family would make it undefined behaviour.
        auto& unit = static_cast<AdMobViewAd&>(c.add(platform::GameObject::Create(c.className)));
        unit.debugAd = true;
        unit.ShowAd();
        EXPECT_TRUE(Logged(c.refused)) << "not initialised";
        // Counting up gives each row its own id, so a placement left by one class can't satisfy a
        // check on the other.
        unit.adIds = {AdMobId(++n)};
        unit.InitializeAd();
        unit.ShowAd();
        EXPECT_TRUE(Logged(c.notReady));
        // Hide and destroy without a view must neither crash nor write the destroy line. The
        // request is not lost, though: the next test shows that it decides how the coming view
        // starts.
        unit.HideAd();
        unit.DestroyAd();
        EXPECT_FALSE(Logged(c.destroyLine)) << "nothing held: nothing to destroy";

        unit.LoadAd();
        Deliver();
        ASSERT_TRUE(unit.AdReady());
        unit.HideAd();
        if (*c.hideLine) {
            EXPECT_TRUE(Logged(c.hideLine));
        }
        EXPECT_FALSE(Visible(unit.adIds[0]));
        unit.ShowAd();
        for (const auto& line : c.showLines) {
            EXPECT_TRUE(Logged(line));
        }
        EXPECT_TRUE(Visible(unit.adIds[0]));
        SetAdsRemoved(true);
        unit.ShowAd();
        EXPECT_TRUE(Logged(c.refused));
        SetAdsRemoved(false);
        // Destroy while the view is held and on screen: the ready state, the view pointer and the
        // sandbox's placement must go together, otherwise a later show would act on a view that no
        // longer exists.
        unit.DestroyAd();
        EXPECT_TRUE(Logged(c.destroyLine));
        EXPECT_FALSE(unit.AdReady());
        EXPECT_EQ(unit.bannerView(), nullptr);
        EXPECT_FALSE(Placed(unit.adIds[0]));
    }
}

// A hide or destroy asked before the view exists (the splash left before the ad manager was up) is kept:
// the view the next load makes stays off screen until a show; a show asked in between cancels it.
TEST_F(AdUnitsBanner, AdMobViewKeepsAHideAskedBeforeItsViewExists) {
    // What is asked of the unit between InitializeAd and the first LoadAd, when there is no view
    // to act on yet.
    enum class Ask { Hide, Destroy, HideThenShow, None };
    struct Case {
        const char* name;
        AbstractAd& (*add)(platform::GameObject&);
        Ask ask;
        bool visibleAfterLoad;
    } cases[] = {
        {"MREC hidden", &adtest::AddUnit<AdMobMRec>, Ask::Hide, false},
        {"MREC destroyed", &adtest::AddUnit<AdMobMRec>, Ask::Destroy, false},
        {"MREC hidden, then shown", &adtest::AddUnit<AdMobMRec>, Ask::HideThenShow, true},
        {"MREC never asked", &adtest::AddUnit<AdMobMRec>, Ask::None, true},
        {"banner hidden", &adtest::AddUnit<AdmobBanner>, Ask::Hide, false},
        {"banner destroyed", &adtest::AddUnit<AdmobBanner>, Ask::Destroy, false},
    };
    // Ids start at 11 and go up by one per row. Units of earlier rows are still alive, so a shared
    // id could let their placements answer for the row being checked.
    int n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& unit = static_cast<AdMobViewAd&>(c.add(platform::GameObject::Create(c.name)));
        unit.adIds = {AdMobId(++n)};
        unit.InitializeAd();
        // The three conditions run in the order hide, destroy, show, which is what makes
        // HideThenShow end with the show. Moving the show up would leave the hide as the last
        // request.
        if (c.ask == Ask::Hide || c.ask == Ask::HideThenShow) unit.HideAd();
        if (c.ask == Ask::Destroy) unit.DestroyAd();
        if (c.ask == Ask::HideThenShow) unit.ShowAd();
        unit.LoadAd();
        Deliver();
        ASSERT_TRUE(unit.AdReady());
        // Placed is checked apart from Visible so that an expected false means a view that exists
        // but is hidden, not a view that was never made.
        EXPECT_TRUE(Placed(unit.adIds[0]));
        EXPECT_EQ(Visible(unit.adIds[0]), c.visibleAfterLoad);
        unit.ShowAd();
        EXPECT_TRUE(Visible(unit.adIds[0])) << "a later show brings it on screen";
    }
}

// A hidden view that fails over to the next id: the new view is hidden too; a shown one stays shown.
TEST_F(AdUnitsBanner, AdMobViewForTheNextIdKeepsTheFailedViewsVisibility) {
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        // Ids 21 and 22 for the hidden pass, 23 and 24 for the shown one, because the unit of the
        // first pass still holds its view while the second runs.
        auto& unit = AddReady<AdMobMRec>({AdMobId(hidden ? 21 : 23), AdMobId(hidden ? 22 : 24)});
        unit.nextAdLoadDelay = 0.1f;
        Fill(unit.adIds[0], false);
        unit.LoadAd();
        // Hides the view of the first id while its load is still unanswered. That view is then
        // thrown away by the failure, so the wish has to be kept by the unit and not by the view.
        if (hidden) unit.HideAd();
        Deliver();
        // 0.2 s is past the 0.1 s delay, so the load of the second id has gone out and been
        // answered by now.
        Run(0.2f);
        ASSERT_TRUE(unit.AdReady());
        EXPECT_EQ(unit.CurrAdId, unit.adIds[1]);
        EXPECT_EQ(Visible(unit.adIds[1]), !hidden);
    }
}

// A second load on the same view (a retry racing a manager's call) answers twice; each answer is
// handled once and each paid event is reported once.
TEST_F(AdUnitsBanner, AdMobLoadsOnOneViewHandleEachAnswerOnce) {
    auto& unit = AddReady<AdMobMRec>({AdMobId(1)});
    unit.LoadAd();
    unit.LoadAd();
    Deliver();
    EXPECT_EQ(StartingWith(" Admob MREC loaded an ad with response : "), 2);
    const auto paid = platform::sdk::solar::SolarEngine::RecordedImpressions();
    EXPECT_EQ(paid.size(), 2u) << "one paid event per loaded creative";
    for (const auto& record : paid) {
        EXPECT_EQ(record.attributes.ad_type, static_cast<int>(AdType::MREC));
    }
}

// The two MAX inline units differ after loading: the banner goes on screen by itself, while the
// MREC is ready but stays hidden until ShowAd.
TEST_F(AdUnitsBanner, MaxBannerShowsItselfOnLoadAndMRecWaits) {
    auto& banner = AddReady<MaxBanner>({MaxId('b', 1)});
    auto& mrec = AddReady<MaxMRec>({MaxId('m', 1)});
    banner.LoadAd();
    mrec.LoadAd();
    EXPECT_TRUE(Logged("Trying to load banner ad: " + banner.adIds[0]));
    EXPECT_TRUE(Logged("Trying to load MRec ad: " + mrec.adIds[0]));
    Deliver();
    EXPECT_TRUE(Logged("Banner ad loaded successfully: " + banner.adIds[0]));
    EXPECT_TRUE(Logged("MREC ad loaded successfully: " + mrec.adIds[0]));
    EXPECT_TRUE(Logged("Showing AppLovinMax Banner None ad."));
    EXPECT_TRUE(Visible(banner.adIds[0]));
    EXPECT_FALSE(Visible(mrec.adIds[0]));
    mrec.ShowAd();
    EXPECT_TRUE(Visible(mrec.adIds[0]));
    EXPECT_TRUE(Logged("Showing AppLovinMax MREC None ad."));

    auto& quiet = AddReady<MaxBanner>({MaxId('q', 1)});
    banner.DestroyAd();  // one MAX banner listens at a time
    // Without selfShowOnLoad the banner behaves like the MREC: loaded and ready, but off screen
    // until it is shown.
    quiet.selfShowOnLoad = false;
    quiet.LoadAd();
    Deliver();
    EXPECT_TRUE(quiet.AdReady());
    EXPECT_FALSE(Visible(quiet.adIds[0]));
}

// Hide passes two checks before it acts, first that the unit has loaded and then that CurrAdId is
// set, and each refusal has its own line. The loop reaches both by calling it before the load and
// then with the id cleared.
TEST_F(AdUnitsBanner, MaxHideAndDestroyNeedALoadedUnit) {
    struct Case {
        const char* className;
        AbstractAd& (*add)(platform::GameObject&);
        const char* notLoadedHide;
        const char* notLoadedDestroy;
        const char* noIdHide;
        const char* hideLine;     // "" when none
        const char* destroyLine;  // "" when none
    } cases[] = {
        {"MaxBanner", &adtest::AddUnit<MaxBanner>,
         "Hiding AppLovinMax Banner None ad Failed Because it is Not Initialized.",
         "Destroying AppLovinMax Banner None ad Failed Because it is Not Initialized.",
         "AppLovinMax Banner Hide Called But Returned Due To Not Ad Unit Found.", "", ""},
        {"MaxMRec", &adtest::AddUnit<MaxMRec>,
         "Hiding AppLovinMax MREC None ad Failed Because it is Not Initialized.",
         "Destroying AppLovinMax MREC None ad Failed Because it is Not Initialized.",
         "AppLovinMax MREC Hide Called But Returned Due To Not Ad Unit Found.",
         "Hiding AppLovinMax MREC None ad.", "Destroying AppLovinMax MREC None ad."},
    };
    char tag = 'h';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        AbstractAd& unit = AddReady(c.add, c.className, {MaxId(tag++, 1)});
        // Both calls come after InitializeAd but before any load. The expected lines nevertheless
        // say Not Initialized, so that wording here covers a unit that is merely not loaded.
        unit.HideAd();
        unit.DestroyAd();
        EXPECT_TRUE(Logged(c.notLoadedHide));
        EXPECT_TRUE(Logged(c.notLoadedDestroy));
        // A show before the load is refused for want of an ad unit id, not with the loaded check's
        // line that hide and destroy write.
        unit.ShowAd();
        // className is wrapped in a std::string comparison because == on two const char pointers
        // would compare addresses, not text.
        EXPECT_TRUE(Logged(
            std::string(c.className == std::string("MaxBanner") ? "AppLovinMax Banner" : "AppLovinMax MREC") +
            " Show Called But Returned Due To Not Ad Unit Found."));

        unit.LoadAd();
        Deliver();
        ASSERT_TRUE(unit.AdReady());
        unit.ShowAd();
        unit.HideAd();
        EXPECT_FALSE(Visible(unit.adIds[0]));
        if (*c.hideLine) {
            EXPECT_TRUE(Logged(c.hideLine));
        }
        // Emptying CurrAdId on a loaded unit is how the second check of hide is reached. The id is
        // saved first and put back before the destroy, and the saved copy is used to ask whether
        // the placement has gone.
        const std::string id = unit.CurrAdId;
        unit.CurrAdId.clear();
        unit.HideAd();
        EXPECT_TRUE(Logged(c.noIdHide));
        unit.CurrAdId = id;
        unit.DestroyAd();
        if (*c.destroyLine) {
            EXPECT_TRUE(Logged(c.destroyLine));
        }
        EXPECT_FALSE(unit.AdReady());
        EXPECT_FALSE(Placed(id));
    }
}

// Two ids, neither with fill: the failures move Priority from 0 to 1 and from 1 to 2. The next
// scheduled load finds Priority equal to the list size, writes the exhausted line and leaves
// Priority at 2.
TEST_F(AdUnitsBanner, MaxBannerWalksItsIdsUntilExhausted) {
    FirebaseSetup::Instance()->isInit = true;
    auto& unit = AddReady<MaxBanner>({MaxId('e', 1), MaxId('e', 2)});
    Fill(unit.adIds[0], false);
    Fill(unit.adIds[1], false);
    unit.LoadAd();
    Deliver();
    EXPECT_TRUE(Logged("Failed to load AppLovinMax Banner : " + unit.adIds[0] + ", Error: No fill."));
    EXPECT_EQ(unit.Priority, 1);
    EXPECT_FALSE(unit.LoadingCycleRunning()) << "banner units never set the cycle flag";
    // Run both fires the scheduled retry and lets its answer in, which is why the second failure
    // can be checked without a Deliver.
    Run(0.2f);
    EXPECT_TRUE(Logged("Failed to load AppLovinMax Banner : " + unit.adIds[1] + ", Error: No fill."));
    Run(0.2f);
    EXPECT_TRUE(Logged("No more AppLovinMax Banner None IDs to try."));
    EXPECT_EQ(unit.Priority, 2);
}

// A unit that goes away takes its view with it and stops listening, whichever network placed it.
TEST_F(AdUnitsBanner, ADestroyedUnitLeavesNoViewBehind) {
    struct Case {
        const char* className;
        AbstractAd& (*add)(platform::GameObject&);
        std::string id;
    } cases[] = {
        {"AdmobBanner", &adtest::AddUnit<AdmobBanner>, AdMobId(7)},
        {"AdMobMRec", &adtest::AddUnit<AdMobMRec>, AdMobId(8)},
        {"MaxBanner", &adtest::AddUnit<MaxBanner>, MaxId('g', 1)},
        {"MaxMRec", &adtest::AddUnit<MaxMRec>, MaxId('k', 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        AbstractAd& unit = AddReady(c.add, c.className, {c.id});
        unit.LoadAd();
        Deliver();
        ASSERT_TRUE(unit.AdReady());
        unit.ShowAd();
        ASSERT_TRUE(Visible(c.id));
        // Destroys the whole object, not the ad through DestroyAd, so the unit's own teardown has
        // to remove the view. The tick gives the engine a frame to finish the removal before the
        // check.
        platform::Destroy(&unit.gameObject());
        engine.Tick(0.01f);
        EXPECT_FALSE(Placed(c.id));
    }
    // The MAX callbacks are static and outlive the units. A handler left behind would later be
    // called for an object that is gone, so the count must be zero once the loop has destroyed the
    // last unit.
    EXPECT_EQ(platform::sdk::max::MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent.Count(), 0u);
    EXPECT_EQ(platform::sdk::max::MaxSdkCallbacks::MRec::OnAdRevenuePaidEvent.Count(), 0u);
}

TEST_F(AdUnitsBanner, AdsRemovedRefusesLoadsAndShowsOfAllFour) {
    // Set before the units are added, yet they still initialise: the load lines below give the
    // removed ads as the reason, not a missing initialisation.
    SetAdsRemoved(true);
    auto& a = AddReady<AdmobBanner>({AdMobId(1)});
    auto& b = AddReady<AdMobMRec>({AdMobId(2)});
    auto& c = AddReady<MaxBanner>({MaxId('s', 1)});
    auto& d = AddReady<MaxMRec>({MaxId('t', 1)});
    // The list type is spelled out because the four addresses have four different pointer types,
    // from which a bare braced list could not deduce a common one.
    for (AbstractAd* unit : std::initializer_list<AbstractAd*>{&a, &b, &c, &d}) {
        unit->LoadAd();
        unit->ShowAd();
    }
    // The refusal must come before the SDK is reached, so no request for any of the four ids may
    // be recorded.
    EXPECT_TRUE(LoadedIds().empty());
    for (const char* line :
         {"Admob Banner None Load Called But Ads Removed.", "Admob MREC None Load Called But Ads Removed.",
          "AppLovinMax Banner None Load Called But Ads Removed.",
          "AppLovinMax MREC None Load Called But Ads Removed.", "Admob Banner Show Called But Returned.",
          "Admob MREC Show Called But Returned.", "AppLovinMax Banner Show Called But Returned.",
          "AppLovinMax MREC Show Called But Returned."})
        EXPECT_TRUE(Logged(line)) << line;
}

}  // namespace
