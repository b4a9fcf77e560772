// Views and their registry: initial hiding, remembered shows, going back, overlap and the panel cue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/AudioManager.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/core/Time.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// Checks how views and their registry work together. The fixture builds three views under one
// registry object, and their show and hide callbacks append to one shared event list, so a test
// can check both order and repetition. The first world step shows the first view, so tests step
// once before they go through the registry's static calls or straight to a view.
class ViewsTest : public ::testing::Test {
  protected:
    ViewsTest() {
        // Awake waits until this scope closes at the end of the constructor. The listeners below
        // are added after AddComponent, and without the scope they would miss the hides that Awake
        // raises.
        BuildScope scope;
        auto& audioObject = GameObject::Create("Audio");
        audioObject.AddComponent<AudioSource>();
        audio = &audioObject.AddComponent<AudioManager>();
        audio->panelOpen = AudioClip::Tone("panelOpen", 0.3f, 440);
        auto& registryObject = GameObject::Create("Views");
        registry = &registryObject.AddComponent<UIViewHandler>();
        for (const char* name : {"menu", "shop", "settings"}) {
            auto& go = GameObject::Create(name, &registryObject.transform());
            View& v = go.AddComponent<View>();
            v.viewID = name;
            v.onShow.AddPersistentListener(
                Action(Unowned([this, name] { events.push_back(std::string(name) + ".show"); })));
            v.onHide.AddPersistentListener(
                Action(Unowned([this, name] { events.push_back(std::string(name) + ".hide"); })));
            registry->allViews.emplace_back(&v);
            views.push_back(&v);
        }
        registry->firstView = views[0];
    }
    // Needs full alpha and raycast blocking together, so a view that is only partly faded counts
    // as not shown.
    bool Shown(View* v) const { return v->cg->alpha() == 1.0f && v->cg->blocksRaycasts; }
    TestWorld world;
    AudioManager* audio = nullptr;
    UIViewHandler* registry = nullptr;
    std::vector<View*> views;
    std::vector<std::string> events;
};

TEST_F(ViewsTest, StartHidesEveryViewAndShowsOnlyTheFirstWithAnEmptyHistory) {
    // Awake's own Init hid each view once already.
    EXPECT_EQ(events, (std::vector<std::string>{"menu.hide", "shop.hide", "settings.hide"}));
    events.clear();
    world.Step();
    // In this step each view is hidden twice, one view after the other in allViews order, and only
    // then is firstView shown. With the hide from Awake that makes three, so a hide listener must
    // cope with a view that is already hidden.
    EXPECT_EQ(events, (std::vector<std::string>{"menu.hide", "menu.hide", "shop.hide", "shop.hide",
                                                "settings.hide", "settings.hide", "menu.show"}));
    EXPECT_TRUE(Shown(views[0]));
    EXPECT_FALSE(Shown(views[1]));
    EXPECT_EQ(registry->currentView.get(), views[0]);
    EXPECT_TRUE(registry->_history.empty());
    EXPECT_TRUE(views[0]->isInit);
}

TEST_F(ViewsTest, RememberedShowThenShowLastViewGoesBackWithoutPushing) {
    world.Step();
    UIViewHandler::Show(views[1]);
    EXPECT_FALSE(Shown(views[0]));
    EXPECT_TRUE(Shown(views[1]));
    ASSERT_EQ(registry->_history.size(), 1u);
    EXPECT_EQ(registry->_history.back().get(), views[0]);
    UIViewHandler::ShowLastView();
    EXPECT_TRUE(Shown(views[0]));
    EXPECT_FALSE(Shown(views[1]));
    EXPECT_TRUE(registry->_history.empty());
    EXPECT_EQ(registry->currentView.get(), views[0]);
    UIViewHandler::ShowLastView();  // empty history: nothing
    UIViewHandler::HideLastView();
    EXPECT_TRUE(Shown(views[0]));
}

TEST_F(ViewsTest, OverlapLeavesThePreviousViewVisible) {
    world.Step();
    UIViewHandler::Show(views[2], true, true);
    EXPECT_TRUE(Shown(views[0]));
    EXPECT_TRUE(Shown(views[2]));
    // Acts on the view at the back of _history, here menu, and not on settings, which was shown
    // last.
    UIViewHandler::HideLastView();
    EXPECT_FALSE(Shown(views[0]));
    EXPECT_EQ(registry->_history.size(), 1u) << "HideLastView does not pop";
}

TEST_F(ViewsTest, ShowingTheSameViewTwiceRaisesOnShowEachTime) {
    world.Step();
    events.clear();
    views[1]->Show(0);
    views[1]->Show(0);
    EXPECT_EQ(events, (std::vector<std::string>{"shop.show", "shop.show"}));
    EXPECT_EQ(registry->currentView.get(), views[0]) << "a direct show leaves the registry alone";
}

TEST_F(ViewsTest, RegistryShowAsksForThePanelCueTwiceAndItIsHeardOnceFromTheStart) {
    world.Step();
    // Longer than the 0.3 s panelOpen tone, so a cue started along with the first view has ended
    // and cannot be counted below.
    world.Advance(0.5f);
    UIViewHandler::Show(views[1]);
    auto sounding = audio->audio1->soundingClips();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_EQ(sounding[0]->name(), "panelOpen");
    EXPECT_NEAR(audio->audio1->time(), 0.0f, 1e-4f);
}

TEST_F(ViewsTest, HiddenViewTakesNoInputAndDebugLinesNameTheView) {
    world.Step();
    views[1]->debug = true;
    views[1]->Show(0);
    views[1]->Hide(0);
    EXPECT_TRUE(world.Logged("shop View Show Called"));
    EXPECT_TRUE(world.Logged("shop View Hide Called"));
    EXPECT_FALSE(views[1]->cg->interactable);
    EXPECT_FALSE(views[1]->cg->blocksRaycasts);
    EXPECT_FALSE(views[1]->cg->ignoreParentGroups);
    EXPECT_FALSE(world.Logged("menu View Show Called")) << "only views with debug on write lines";
}

TEST_F(ViewsTest, DelayedShowIsAScheduledCallHeldDuringPause) {
    world.Step();
    views[2]->Show(1.0f);
    EXPECT_TRUE(views[2]->IsInvoking("ShowView"));
    Time::SetTimeScale(0);
    // Twice the delay passes, but at time scale 0 the pending call does not count down, so the
    // full second is still to run after the pause.
    world.Advance(2.0f);
    EXPECT_FALSE(Shown(views[2]));
    Time::SetTimeScale(1);
    world.Advance(1.05f);
    EXPECT_TRUE(Shown(views[2]));
}

TEST_F(ViewsTest, HidingStopsAFadeStillRunningOnThePanel) {
    world.Step();
    views[1]->Show(0);
    tween::DOFade(*views[1]->cg, 1.0f, 0.5f);  // a panel's own slower fade-in, still running
    world.Advance(0.1f);
    views[1]->Hide(0);
    // Outlasts the 0.4 s left of the fade. Had Hide not stopped it, the fade would have brought
    // alpha back to 1 by now.
    world.Advance(1.0f);
    EXPECT_EQ(views[1]->cg->alpha(), 0.0f);
}

}  // namespace
