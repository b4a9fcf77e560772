// The AppLovin MAX full-screen units: the advance-until-exhausted id rule, the own-id check that keeps the
// tiers apart on the shared callbacks, the members' lines and show guards, rewards and revenue reports.
#include <gtest/gtest.h>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "AdUnitsTestSupport.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/sdk/solar/SolarEngine.h"

using adtest::AdWorld;
using adtest::MaxId;

namespace {

// Listens for the completed-reward event that the rewarded units raise. The event does not belong
// to one unit, so completed adds up rewards from whichever unit raised them.
class RewardCounter : public platform::Behaviour {
  public:
    int completed = 0;
    void OnEnable() override {
        EventManager::AddListener<RewardedVideoCompletedEvent>(
            platform::Delegate<void(RewardedVideoCompletedEvent&)>(this, &RewardCounter::Completed));
    }
    void Completed(RewardedVideoCompletedEvent&) { ++completed; }
};

class AdUnitsMax : public AdWorld {
  protected:
    void SetUp() override {
        AdWorld::SetUp();
        FirebaseSetup::Instance()->isInit = true;  // impressions are only sent once analytics is up
    }
    // Counts analytics events of exactly this name since the session began. The total keeps
    // growing within a test, so loops compare it with a value taken beforehand.
    static int Events(std::string_view name) {
        int n = 0;
        for (const auto& e : platform::sdk::firebase::AnalyticsLog::CurrentSession()) n += e.name == name;
        return n;
    }
    static std::size_t SolarCount() {
        return platform::sdk::solar::SolarEngine::RecordedImpressions().size();
    }
    // Closes the ad on screen, with earned telling whether the viewer gets the reward. The units
    // hear of it through callbacks, so a Deliver must follow before their state is checked.
    static void CloseAd(bool earned) { platform::sdk::Sandbox::Current().CloseShownAd(earned); }
    static bool Showing() { return platform::sdk::Sandbox::Current().IsShowingAd(); }
};

// Two ids without fill: Priority goes 0, 1, 2, and the load after that finds no id left. The cycle
// flag stays up while a retry is pending and falls only when the list is exhausted.
TEST_F(AdUnitsMax, AllIdsFailingLeavesTheUnitExhausted) {
    auto& unit = AddReady<MaxInterstitialLo>({MaxId('a', 1), MaxId('a', 2)});
    Fill(unit.adIds[0], false);
    Fill(unit.adIds[1], false);
    unit.LoadAd();
    Deliver();
    EXPECT_TRUE(
        Logged("Failed to load AppLovinMax Interstitial Lo ad: " + unit.adIds[0] + ", Error: No fill."));
    EXPECT_EQ(unit.Priority, 1);
    EXPECT_TRUE(unit.LoadingCycleRunning());
    Run(0.2f);
    EXPECT_EQ(LoadsOf(unit.adIds[1]), 1);
    Run(0.2f);
    EXPECT_EQ(Count("No more AppLovinMax Interstitial Lo IDs to try."), 1);
    EXPECT_EQ(unit.Priority, 2);
    EXPECT_FALSE(unit.LoadingCycleRunning());
    EXPECT_FALSE(unit.AdReady());

    // Calling again on an exhausted unit only repeats the line. Priority stays 2 and the first id
    // is not asked for again, so a failed list does not start over through LoadAd alone.
    unit.LoadAd();
    EXPECT_EQ(Count("No more AppLovinMax Interstitial Lo IDs to try."), 2);
    EXPECT_EQ(unit.Priority, 2);
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 1);
}

// Both tiers listen to the same callbacks; each reacts only to its own ids.
TEST_F(AdUnitsMax, TiersIgnoreEachOthersCallbacks) {
    auto& hi = AddReady<MaxInterstitialHi>({MaxId('h', 1), MaxId('h', 2)});
    auto& lo = AddReady<MaxInterstitialLo>({MaxId('l', 1), MaxId('l', 2)});
    Fill(lo.adIds[0], false);
    Fill(hi.adIds[0], true);
    // Both tiers load before any answer is delivered, so each hears the other's success or
    // failure. If hi took lo's failure for its own, its Priority would become 1.
    hi.LoadAd();
    lo.LoadAd();
    Deliver();
    EXPECT_TRUE(hi.AdReady());
    EXPECT_EQ(hi.Priority, 0);
    EXPECT_FALSE(hi.LoadingCycleRunning());
    EXPECT_FALSE(lo.AdReady());
    EXPECT_EQ(lo.Priority, 1);
    EXPECT_TRUE(lo.LoadingCycleRunning());

    Run(0.2f);  // lo loads its second id
    ASSERT_TRUE(lo.AdReady());
    // From here on only lo has a show and a dismissal. A hi that reacted to them would lose its
    // ready state, start a new cycle and raise the impression counts to 2.
    lo.ShowAd();
    Deliver();
    CloseAd(false);
    Deliver();
    EXPECT_FALSE(lo.AdReady());
    EXPECT_EQ(lo.Priority, 0);
    EXPECT_TRUE(hi.AdReady()) << "the low tier's hidden callback is not the high tier's";
    EXPECT_FALSE(hi.LoadingCycleRunning());
    EXPECT_EQ(Events("Inter_Rewarded_Impression"), 1) << "one impression, counted by its own unit only";
    EXPECT_EQ(SolarCount(), 1u);
}

// The first id fails, the second loads, and Priority stays 1 through loading and showing. The
// dismissal sets it to 0, clears the ready state and opens a new cycle.
TEST_F(AdUnitsMax, PriorityStaysOnTheLoadedIdUntilTheAdIsDismissed) {
    auto& unit = AddReady<MaxRewardedLo>({MaxId('r', 1), MaxId('r', 2)});
    Fill(unit.adIds[0], false);
    unit.LoadAd();
    Deliver();
    Run(0.2f);
    ASSERT_TRUE(unit.AdReady());
    EXPECT_EQ(unit.Priority, 1);
    EXPECT_EQ(unit.CurrAdId, unit.adIds[1]);

    unit.ShowAd();
    Deliver();
    EXPECT_TRUE(unit.AdReady()) << "stays ready while on screen";
    CloseAd(false);
    Deliver();
    EXPECT_EQ(unit.Priority, 0);
    EXPECT_FALSE(unit.AdReady());
    EXPECT_TRUE(unit.LoadingCycleRunning());
    // The first id gets fill again before the reload, so its load count of 2 is one failed request
    // and one after the dismissal.
    Fill(unit.adIds[0], true);
    Run(0.2f);
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 2) << "the next load starts from the first id";
    EXPECT_TRUE(unit.AdReady());
}

TEST_F(AdUnitsMax, DisplayFailureMovesToTheNextId) {
    auto& unit = AddReady<MaxInterstitialHi>({MaxId('d', 1), MaxId('d', 2)});
    // The ad loads normally and fails only when it is to appear, a path that setting the fill to
    // false cannot reach.
    platform::sdk::Sandbox::Current().SetFailToShow(unit.adIds[0], true);
    unit.LoadAd();
    Deliver();
    unit.ShowAd();
    Deliver();
    // The SDK's error text follows the prefix and is not fixed here, so the lines are searched for
    // one that starts with the known part.
    bool line = false;
    for (const auto& l : Lines())
        line |= l.rfind("Failed to display AppLovinMax Interstitial Hi ad: " + unit.adIds[0] + ", Error: ",
                        0) == 0;
    EXPECT_TRUE(line) << ::testing::PrintToString(Lines());
    // A failed display counts like a failed load: the position moves from 0 to 1, the ready state
    // is dropped, and the scheduled load asks for the second id without trying the first again.
    EXPECT_EQ(unit.Priority, 1);
    EXPECT_FALSE(unit.AdReady());
    Run(0.2f);
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 1);
    EXPECT_EQ(LoadsOf(unit.adIds[1]), 1);
}

// A LoadAd while the unit is ready or still loading must not attach its handlers a second time: every
// callback is handled once (one reward event, one revenue report, one impression pair).
TEST_F(AdUnitsMax, OverlappingLoadsNeverHandleACallbackTwice) {
    auto& counter = platform::GameObject::Create("Counter").AddComponent<RewardCounter>();
    auto& unit = AddReady<MaxRewardedHi>({MaxId('o', 1)});
    // LoadAd is called three times for one shown ad: twice before an answer and once when ready.
    // Were handlers attached on each call, the single reward, revenue and impression callbacks
    // would be handled three times.
    unit.LoadAd();
    unit.LoadAd();
    Deliver();
    unit.LoadAd();  // already ready: the SDK answers loaded again
    Deliver();
    ASSERT_TRUE(unit.AdReady());
    unit.ShowAd();
    Deliver();
    CloseAd(true);
    Deliver();
    EXPECT_EQ(counter.completed, 1);
    EXPECT_EQ(Events("Inter_Rewarded_Impression"), 1);
    EXPECT_EQ(Events("AppOpen_Inter_Rewarded_Impression"), 1);
    EXPECT_EQ(Events("ad_impression"), 1);
    EXPECT_EQ(SolarCount(), 1u);
}

// Both rewarded tiers hear the same callback. With lo's ad closed after an earned reward the count
// must be 1; it would be 2 if hi answered as well.
TEST_F(AdUnitsMax, RewardIsRaisedPerRewardCallbackOnlyForOwnIds) {
    auto& counter = platform::GameObject::Create("Counter").AddComponent<RewardCounter>();
    auto& hi = AddReady<MaxRewardedHi>({MaxId('w', 1)});
    auto& lo = AddReady<MaxRewardedLo>({MaxId('v', 1)});
    hi.LoadAd();
    lo.LoadAd();
    Deliver();
    lo.ShowAd();
    Deliver();
    CloseAd(true);
    Deliver();
    EXPECT_EQ(counter.completed, 1) << "the high tier does not answer for the low tier's id";
    Run(0.2f);  // lo reloads
    lo.ShowAd();
    Deliver();
    // The second ad is dismissed without a reward. The count stays 1, so a reward follows from the
    // reward callback and not from the ad being hidden.
    CloseAd(false);  // dismissed early
    Deliver();
    EXPECT_EQ(counter.completed, 1);
}

// Real networks may report the reward a moment after the ad has closed: it is paid once, whenever it
// arrives before the next ad is shown, also when the unit has reloaded meanwhile.
TEST_F(AdUnitsMax, ARewardArrivingJustAfterTheAdClosedIsPaidOnce) {
    auto& counter = platform::GameObject::Create("Counter").AddComponent<RewardCounter>();
    // Seconds between the close and the reward: at the same moment, then 0.02 and 0.05 later.
    const double lateBy[] = {0.0, 0.02, 0.05};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lateBy[i]);
        const int before = counter.completed;
        // 'l' + i is an int, hence the cast; it yields the tags l, m and n, so each case has an id
        // the SDK has not seen.
        auto& unit = AddReady<MaxRewardedHi>({MaxId(static_cast<char>('l' + i), 1)});
        platform::sdk::AdUnitBehaviour served;
        served.latencySeconds = 0.1;
        served.lateRewardSeconds = lateBy[i];
        LoadAndShowServedAs(unit, served);
        ASSERT_TRUE(Showing());
        CloseAd(true);
        // Brings in both the close and the reward that follows it, so by now the unit has been
        // told that its ad is hidden.
        Deliver();
        EXPECT_FALSE(Showing());
        EXPECT_EQ(counter.completed, before + 1) << "the reward of the ad that was shown";

        // Waits for the automatic reload, then shows a second ad. The total must be before + 2; a
        // first reward that was kept and paid again would make it before + 3.
        Run(0.5f);  // reloaded
        ASSERT_TRUE(unit.AdReady());
        unit.ShowAd();
        Deliver();
        CloseAd(true);
        Deliver();
        EXPECT_EQ(counter.completed, before + 2) << "one reward per shown ad";
        unit.enableThisAd = false;  // out of the way of the next case
    }
}

// A reward that comes later still, after the unit's next load has failed over to its next id, is paid
// all the same.
TEST_F(AdUnitsMax, ALateRewardIsPaidAfterTheReloadHasStarted) {
    auto& counter = platform::GameObject::Create("Counter").AddComponent<RewardCounter>();
    auto& unit = AddReady<MaxRewardedLo>({MaxId('k', 1), MaxId('k', 2)});
    platform::sdk::AdUnitBehaviour served;
    served.latencySeconds = 0.1;
    // A full second, long enough for the reload to start before the reward comes.
    served.lateRewardSeconds = 1.0;
    LoadAndShowServedAs(unit, served);
    Fill(MaxId('k', 1), false);  // the reload fails and moves on to the second id
    CloseAd(true);
    // Delivers a single callback, the close. Deliver would bring in the pending reward as well,
    // and the state in between could not be checked.
    ASSERT_TRUE(platform::sdk::Sandbox::Current().DeliverNext());
    ASSERT_FALSE(Showing());
    // Ten ticks of 0.05 s make 0.5 s, enough for the scheduled reload but short of the 1.0 s after
    // which the reward is due, so the count is still 0.
    for (int i = 0; i < 10; ++i) engine.Tick(0.05f);  // the reload starts; the SDK has not answered yet
    EXPECT_EQ(counter.completed, 0);
    Deliver();  // the failed reload, then the reward
    EXPECT_EQ(counter.completed, 1);
    // One load for the ad that was shown and one for the reload that failed. It confirms that the
    // reward really arrived after the unit had moved on.
    EXPECT_EQ(LoadsOf(MaxId('k', 1)), 2);
}

// Which members check the ads-removed flag where, and the line their refused show writes.
TEST_F(AdUnitsMax, AdsRemovedByMember) {
    // loadRefused separates the classes that stop at the load from those that load anyway and
    // refuse only the show. The showLine texts speak of a load although ShowAd writes them; they
    // must match to the letter.
    struct Case {
        const char* className;
        AbstractAd& (*add)(platform::GameObject&);
        bool loadRefused;
        const char* showLine;
    } cases[] = {
        {"MaxAppOpenHi", &adtest::AddUnit<MaxAppOpenHi>, false,
         "AppLovinMax Splash Hi Load Called But This Ad Is Disabled/Removed."},
        {"MaxAppOpenLo", &adtest::AddUnit<MaxAppOpenLo>, false,
         "AppLovinMax Splash Lo Load Called But This Ad Is Disabled."},
        {"MaxInterstitialHi", &adtest::AddUnit<MaxInterstitialHi>, true,
         "AppLovinMax Interstitial Hi Load Called But This Ad Is Disabled/Removed."},
        {"MaxInterstitialLo", &adtest::AddUnit<MaxInterstitialLo>, true,
         "AppLovinMax Interstitial Lo Load Called But This Ad Is Disabled/Removed."},
        {"MaxRewardedHi", &adtest::AddUnit<MaxRewardedHi>, false,
         "AppLovinMax RewardedVideo Hi Load Called But This Ad Is Disabled/Removed."},
        {"MaxRewardedLo", &adtest::AddUnit<MaxRewardedLo>, false,
         "AppLovinMax RewardedVideo Lo Load Called But This Ad Is Disabled/Removed."},
    };
    SetAdsRemoved(true);
    char tag = 'A';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        AbstractAd& unit = AddReady(c.add, c.className, {MaxId(tag++, 1)});
        unit.LoadAd();
        Deliver();
        EXPECT_EQ(LoadsOf(unit.adIds[0]), c.loadRefused ? 0 : 1);
        EXPECT_EQ(unit.AdReady(), !c.loadRefused);
        // The interstitials have nothing loaded at this point and still write the disabled or
        // removed line, so that check has to come before the one for readiness.
        unit.ShowAd();
        EXPECT_TRUE(Logged(c.showLine));
        EXPECT_FALSE(Showing());
    }
}

TEST_F(AdUnitsMax, ADisabledUnitRefusesToShow) {
    auto& unit = AddReady<MaxInterstitialHi>({MaxId('x', 1)});
    unit.LoadAd();
    Deliver();
    // Switched off after the ad has loaded: ShowAd has to look at the switch at the time of the
    // call, as a ready ad alone is not enough to show.
    unit.enableThisAd = false;
    unit.ShowAd();
    EXPECT_TRUE(Logged("AppLovinMax Interstitial Hi Load Called But This Ad Is Disabled/Removed."));
    EXPECT_FALSE(Showing());
}

// Each member's loading and loaded lines, and what a shown ad reports.
TEST_F(AdUnitsMax, MembersLinesAndReports) {
    // The two flags say what a shown ad reports beyond ad_impression, which all six classes send:
    // the app-open pair neither counts the extra impression nor reports to SolarEngine.
    struct Case {
        const char* className;
        AbstractAd& (*add)(platform::GameObject&);
        const char* loading;  // followed by nothing or by the id, as noted by withId
        bool loadingEndsWithId;
        const char* loaded;  // followed by the id
        bool countsImpressions;
        bool reportsToSolar;
    } cases[] = {
        {"MaxAppOpenHi", &adtest::AddUnit<MaxAppOpenHi>, "Trying to load AppLovinMax Splash Hi ad:", true,
         "AppLovinMax Splash Hi ad loaded with response : ", false, false},
        {"MaxAppOpenLo", &adtest::AddUnit<MaxAppOpenLo>, "Trying to load AppLovinMax Splash Lo ad: ", true,
         "AppLovinMax Splash Lo ad loaded with response : ", false, false},
        {"MaxInterstitialHi", &adtest::AddUnit<MaxInterstitialHi>, "Loading the AppLovinMax Interstitial Hi.",
         false, "AppLovinMax Interstitial Hi ad loaded with response : ", true, true},
        {"MaxInterstitialLo", &adtest::AddUnit<MaxInterstitialLo>, "Loading the AppLovinMax Interstitial Lo.",
         false, "AppLovinMax Interstitial Lo ad loaded with response : ", true, true},
        {"MaxRewardedHi", &adtest::AddUnit<MaxRewardedHi>, "Trying to load Rewarded ad: ", true,
         " AppLovinMax RewardedVideo Hi ad loaded with response : ", true, true},
        {"MaxRewardedLo", &adtest::AddUnit<MaxRewardedLo>, "Trying to load Rewarded ad: ", true,
         " AppLovinMax RewardedVideo Lo ad loaded with response : ", true, true},
    };
    char tag = 'a';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        AbstractAd& unit = AddReady(c.add, c.className, {MaxId(tag++, 1)});
        const std::string id = unit.adIds[0];
        // The three totals are taken before each case because reports of earlier cases are still
        // in them; the checks look at the increase only.
        const int impressions = Events("Inter_Rewarded_Impression");
        const int adImpressions = Events("ad_impression");
        const std::size_t solar = SolarCount();

        unit.LoadAd();
        // Checked before Deliver, since this line is written when the request goes out and the
        // loaded line only once the answer is in.
        EXPECT_TRUE(Logged(std::string(c.loading) + (c.loadingEndsWithId ? id : "")));
        Deliver();
        EXPECT_TRUE(Logged(c.loaded + id));
        unit.ShowAd();
        Deliver();
        // Also clears the screen for the next case; the ad is closed without a reward so that
        // nothing but the impression reports is in play.
        CloseAd(false);
        Deliver();
        EXPECT_EQ(Events("Inter_Rewarded_Impression"), impressions + (c.countsImpressions ? 1 : 0));
        EXPECT_EQ(Events("ad_impression"), adImpressions + 1);
        EXPECT_EQ(SolarCount(), solar + (c.reportsToSolar ? 1 : 0));
    }
}

TEST_F(AdUnitsMax, RevenueOfAnAdMobServedImpressionStillReachesSolarEngine) {
    auto& unit = AddReady<MaxInterstitialLo>({MaxId('n', 1)});
    platform::sdk::AdUnitBehaviour behaviour;
    // The network named in the answer decides the outcome: with this one the ad_impression event
    // is left out, while the SolarEngine report is sent as usual.
    behaviour.networkName = "AdMob";
    behaviour.latencySeconds = 0.1;
    LoadAndShowServedAs(unit, behaviour);
    EXPECT_EQ(Events("ad_impression"), 0);
    // An ASSERT and not an EXPECT, because the next statement reads element 0 and would be out of
    // range on an empty list.
    ASSERT_EQ(SolarCount(), 1u);
    EXPECT_EQ(platform::sdk::solar::SolarEngine::RecordedImpressions()[0].attributes.ad_type,
              static_cast<int>(AdType::Interstitial));
}

TEST_F(AdUnitsMax, ADestroyedUnitStopsListening) {
    auto& counter = platform::GameObject::Create("Counter").AddComponent<RewardCounter>();
    auto& unit = AddReady<MaxRewardedLo>({MaxId('z', 1)});
    unit.LoadAd();
    Deliver();
    unit.ShowAd();
    // The unit goes away after its show was requested, and the ad is closed with a reward
    // afterwards. The counter lives on another object and still listens, so 0 means the completed
    // event was never raised.
    platform::Destroy(&unit.gameObject());
    engine.Tick(0.01f);
    CloseAd(true);
    Deliver();
    EXPECT_EQ(counter.completed, 0);
    // Checks the subscription itself: the unit must have left the shared event, not merely have
    // ignored the call.
    EXPECT_EQ(platform::sdk::max::MaxSdkCallbacks::Rewarded::OnAdReceivedRewardEvent.Count(), 0u);
}

}  // namespace
