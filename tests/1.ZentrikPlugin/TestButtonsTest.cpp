// The four plugin test buttons: which manager request a click makes for each manager type, the rewarded
// button's callback, and the click wiring that goes with the button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/BannerButton.h"
#include "1.ZentrikPlugin/Scripts/Others/InterstitialButton.h"
#include "1.ZentrikPlugin/Scripts/Others/MRecButton.h"
#include "1.ZentrikPlugin/Scripts/Others/RewardedButton.h"
#include "ManagersTestSupport.h"
#include "platform/ui/Button.h"

using namespace ads_test;
using Strings = std::vector<std::string>;

namespace {

// Clicks each plugin button through its UI component and checks what the click asks of the ad
// managers. The fixture places two managers with the same unit layout under different prefixes, so
// one shared journal shows both which manager was called and what it was asked: "HIHi.show" is the
// hybrid manager's interstitial, "AIHi.show" the AdMob one's. A test places a button, runs a frame
// so the button can wire its click, empties the journal if it will read it, then clicks.
class TestButtonsTest : public AdsFixture {
  protected:
    // Both managers, each with a ready interstitial and rewarded tier and a banner and an MREC; labels
    // carry the manager's prefix.
    TestButtonsTest() {
        const std::vector<UnitSetup> setups = {
            {"IHi", MediationNetwork::Admob, AdType::Interstitial, AdPriority::Hi},
            {"RHi", MediationNetwork::Admob, AdType::RewardedVideo, AdPriority::Hi},
            {"Banner", MediationNetwork::Admob, AdType::Banner, AdPriority::None},
            {"MRec", MediationNetwork::Admob, AdType::MREC, AdPriority::None},
        };
        platform::BuildScope scope;
        hybrid = &PlaceManager<HybridAdManager>(setups, /*debug=*/true, "H");
        admobOnly = &PlaceManager<AdMobManager>(setups, /*debug=*/true, "A");
        // Runs after both managers are placed, so the units of each are ready and a click can end
        // in a show call.
        for (FakeUnit* unit : units) unit->SetFlags(true, false);
    }

    // The Button goes on before B, and the manager type is set once B exists. The click is not
    // wired yet when this returns: run a frame before calling Click.
    template <class B>
    B& PlaceButton(AdManagerType type) {
        platform::BuildScope scope;
        auto& object = platform::GameObject::Create("TestButton");
        object.AddComponent<platform::Button>();
        auto& b = object.AddComponent<B>();
        b.adManagerType = type;
        return b;
    }
    // The Button is used without a null check, so the object passed in must have one.
    static bool Click(platform::Behaviour& b) { return b.GetComponent<platform::Button>()->Click(); }

    HybridAdManager* hybrid = nullptr;
    AdMobManager* admobOnly = nullptr;
};

}  // namespace

TEST_F(TestButtonsTest, EachButtonDrivesTheManagerItsTypeNames) {
    struct Case {
        const char* name;
        // Returning the base Behaviour lets four different button types share one table.
        std::function<platform::Behaviour&(AdManagerType)> place;
        Strings hybridCalls, admobCalls;
    };
    const std::vector<Case> cases = {
        {"banner hide",
         [this](AdManagerType t) -> platform::Behaviour& {
             auto& b = PlaceButton<BannerButton>(t);
             // Chosen before the button's first frame and read back through the click, which must
             // journal a hide and not another banner call.
             b.bannerFunctionToExecute = BannerFunctionToExecute::Hide;
             return b;
         },
         {"HBanner.hide"},
         {"ABanner.hide"}},
        {"mrec destroy",
         [this](AdManagerType t) -> platform::Behaviour& {
             auto& b = PlaceButton<MRecButton>(t);
             b.bannerFunctionToExecute = BannerFunctionToExecute::Destroy;
             return b;
         },
         {"HMRec.destroy"},
         {"AMRec.destroy"}},
        {"interstitial",
         [this](AdManagerType t) -> platform::Behaviour& { return PlaceButton<InterstitialButton>(t); },
         {"HIHi.show"},
         {"AIHi.show"}},
        {"rewarded",
         [this](AdManagerType t) -> platform::Behaviour& { return PlaceButton<RewardedButton>(t); },
         {"HRHi.show"},
         {"ARHi.show"}},
    };
    Frame();
    Frame();
    for (const auto& c : cases) {
        for (const auto type : {AdManagerType::Hybrid, AdManagerType::AdMob, AdManagerType::AppLovin}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(ToString(type)));
            auto& button = c.place(type);
            Frame();
            // Throws away what startup and the wiring frame journaled, so the comparison below
            // sees this click alone.
            journal.Take();
            EXPECT_TRUE(Click(button));
            // For "rewarded" this gives "HRHi.show" for Hybrid, "ARHi.show" for AdMob and an empty
            // list for AppLovin, which has no manager here. The AppLovin click itself must still
            // return true.
            const Strings expected = type == AdManagerType::Hybrid  ? c.hybridCalls
                                     : type == AdManagerType::AdMob ? c.admobCalls
                                                                    : Strings{};
            EXPECT_EQ(journal.Take(), expected);
            // Removes the whole object, and the frame after it lets the removal take effect before
            // the next of the twelve combinations.
            platform::Destroy(&button.gameObject());
            Frame();
        }
    }
}

TEST_F(TestButtonsTest, RewardedButtonGivesTheRewardOnlyWhenItIsEarned) {
    auto& button = PlaceButton<RewardedButton>(AdManagerType::AdMob);
    Frame();
    RunFor(AdMobManager::kStartDelay);
    Deliver();  // AdMob ready: the reward handlers subscribe
    Frames(2);

    // With the ad not ready and its loading cycle marked as running, the click has nothing to
    // show. The completed event raised next must therefore pay nothing.
    admobOnly->RewardedDictionary.at(AdPriority::Hi)->SetAdReady(false);
    admobOnly->RewardedDictionary.at(AdPriority::Hi)->SetLoadingCycleRunning(true);
    Click(button);
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_TRUE(Logged("No Rewarded Found and Called."));
    EXPECT_FALSE(Logged("Reward Given."));

    admobOnly->RewardedDictionary.at(AdPriority::Hi)->SetAdReady(true);
    Click(button);
    EXPECT_FALSE(Logged("Reward Given.")) << "not before the reward";
    // Raised twice after one successful click: the first event uses up the pending reward, so the
    // count stays at 1.
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_EQ(platform::Debug::CountLogged("Reward Given."), 1);
}

TEST_F(TestButtonsTest, ButtonsWireTheirClickOnTheFirstFrameAndUnwireWhenDestroyed) {
    auto& button = PlaceButton<InterstitialButton>(AdManagerType::Hybrid);
    auto* click = button.GetComponent<platform::Button>();
    Frame();
    EXPECT_EQ(button.button.get(), click);
    EXPECT_EQ(click->onClick.GetListenerCount(), 1u);

    // Destroys the component and keeps its object, so the Button survives to show that its
    // listener count fell from 1 to 0.
    platform::Destroy(&button);
    Frame();
    EXPECT_EQ(click->onClick.GetListenerCount(), 0u);
    journal.Take();
    click->Click();
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(TestButtonsTest, AButtonWithoutAButtonComponentSaysSoAndDoesNothing) {
    platform::GameObject::Create("Bare").AddComponent<BannerButton>();
    // One frame is enough for the message, since the button looks for its Button when it wires
    // itself.
    Frame();
    EXPECT_TRUE(Logged("BannerButton on 'Bare' has no Button on its object; it does nothing."));
}
