// The no-internet cover of the menu: an offline start covers the screen; trying again searches, and once
// online the cover goes and the ad manager starts.
#include "Scenes/Menu/MenuCanvasFixture.h"
#include "Scripts/Menu/UIInternetChecker.h"
#include "platform/core/Application.h"

using platform::Application;
using platform::NetworkReachability;

namespace {

// Steers the cover by overriding the reachability that the application reports, then advancing the
// test clock past the search and the fades. Each test sets the override before the first scene
// loads, so that the start already sees it. A later change is picked up by pressing
// TryAgainButton.
class NoInternetCoverTest : public MenuCanvasFixture {
  protected:
    void SetOnline(bool online) {
        Application::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
    }
};

TEST_F(NoInternetCoverTest, OfflineStartCoversTheMenuUntilATryFindsTheNetwork) {
    SetOnline(false);
    // Waiting for a video would fail here, since the ad manager does not start while offline.
    Start(false);
    world.Advance(2.0f);
    EXPECT_TRUE(Shown("NoInternetCover"));
    EXPECT_TRUE(Shown("NoInternetPopup"));
    EXPECT_FALSE(HybridAdManager::Instance()->IsInit()) << "offline, the ads never started";
    EXPECT_FALSE(Press("ShopButton")) << "the cover takes the taps";

    // Still offline: searching for a while, then the popup again.
    ASSERT_TRUE(Press("TryAgainButton"));
    // Long enough for the popup and the searching panel to have swapped, as Shown wants alpha
    // above 0.99 and Hidden below 0.01, yet short of the end of the search.
    world.Advance(1.2f);
    EXPECT_TRUE(Shown("InternetSearchingPanel"));
    EXPECT_TRUE(Hidden("NoInternetPopup"));
    world.Advance(3.0f);
    EXPECT_TRUE(Shown("NoInternetPopup"));
    EXPECT_TRUE(Hidden("InternetSearchingPanel"));
    EXPECT_TRUE(Shown("NoInternetCover"));
    EXPECT_FALSE(HybridAdManager::Instance()->IsInit());

    SetOnline(true);
    ASSERT_TRUE(Press("TryAgainButton"));
    // The two advances bracket the three-second search: nothing is logged at 2.9 s, exactly one
    // line by 3.1 s.
    world.Advance(2.9f);
    EXPECT_FALSE(world.Logged("Connected via Wi-Fi"));
    world.Advance(0.2f);
    EXPECT_EQ(world.CountLogged("Connected via Wi-Fi"), 1);
    EXPECT_TRUE(HybridAdManager::Instance()->IsInit()) << "the ads start once online";
    // The ads start with the result, while the cover gets a further 0.6 s to fade before it must
    // let taps through.
    world.Advance(0.6f);
    EXPECT_TRUE(Hidden("NoInternetCover"));
    EXPECT_TRUE(Press("ShopButton"));
}

TEST_F(NoInternetCoverTest, MobileDataCountsAsOnline) {
    SetOnline(false);
    Start(false);
    world.Advance(1.0f);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(Press("TryAgainButton"));
    // Covers the three-second search and the cover's fade after it.
    world.Advance(4.0f);
    EXPECT_TRUE(world.Logged("Connected via mobile data"));
    EXPECT_TRUE(Hidden("NoInternetCover"));
}

TEST_F(NoInternetCoverTest, OnlineStartLeavesNoCoverEvenWhenTheSceneLeftItUp) {
    SetOnline(true);
    // The cover is raised inside the scene callback, so it is already up when the menu's
    // components run their first frame.
    platform::SceneManager::RegisterScene("CoveredMenu", [this] {
        auto& canvas = Scenes::ui::MakeCanvas("TestCanvas");
        Scenes::ui::MakeButton("ShopButton", canvas.transform(), {-300, -410}, {200, 120}, "button_shop");
        built = Scenes::BuildMenuShopsAndPrompts(canvas.transform(), data);
        // Content authored with the cover up.
        auto* cover = built.internetChecker->GetComponent<platform::CanvasGroup>();
        cover->SetAlpha(1);
        cover->blocksRaycasts = true;
        cover->interactable = true;
    });
    // Start loads ShopsAndPrompts by name, so its steps are repeated here for the scene registered
    // above.
    world.LoadScene("Boot");
    world.Step();
    FirebaseSetup::Instance()->nextSceneName.clear();
    world.LoadScene("CoveredMenu");
    world.Step();
    world.Step();
    EXPECT_TRUE(Hidden("NoInternetCover"));
    EXPECT_TRUE(Press("ShopButton"));
    world.Advance(2.0f);
    EXPECT_FALSE(world.Logged("Connected via Wi-Fi")) << "no search when online";
}

}  // namespace
