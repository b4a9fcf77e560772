// The rate-us popup on the menu canvas: stars, the store link once per showing, and the ad manager told
// that the trip to the browser is on purpose.
#include <string>
#include <vector>

#include "Scenes/Menu/MenuCanvasFixture.h"
#include "Scripts/Menu/UIRateusPopup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"

using platform::Application;

namespace {

// Shows the popup on the built menu canvas, rates it through the star buttons or by calling the
// handler directly, and reads back the lit stars and the links handed to the URL opener. The
// opener set in the constructor only records the link and reports success, so no browser starts. A
// press lights the stars by the next frame, the answer follows half a second later, and then the
// popup fades out.
class RateUsPopupTest : public MenuCanvasFixture {
  protected:
    RateUsPopupTest() {
        Application::SetUrlOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    // The opener captures this fixture, so it has to be dropped here; a link opened later would
    // write into a destroyed vector.
    ~RateUsPopupTest() override { Application::SetUrlOpener({}); }
    // Each call loads the boot scene and the canvas again, which refills built, so pointers taken
    // from an earlier showing must not be kept across it.
    void ShowPopup() {
        Start(false);
        built.rateUs->Show();
        world.Advance(2.0f);  // past the card's blink
        ASSERT_TRUE(Shown("RateUsPopup"));
        ASSERT_TRUE(Shown("RateUsCard"));
    }
    int LitStars() {
        int lit = 0;
        for (int star = 1; star <= 5; ++star)
            lit += Object("RateUsStar" + std::to_string(star) + "Lit").activeSelf();
        return lit;
    }
    std::vector<std::string> opened;
};

TEST_F(RateUsPopupTest, StarsLightUpAndOnlyHighRatingsOpenTheStorePage) {
    struct Case {
        int star;
        bool opensStore;
    };
    // Ratings 3 and 4 lie on either side of the limit for opening the store.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.star);
        // The list belongs to the fixture and outlives the scene reload, so without this the links
        // of earlier cases would be counted too.
        opened.clear();
        ShowPopup();
        ASSERT_TRUE(Press("RateUsStar" + std::to_string(c.star)));
        world.Step();
        EXPECT_EQ(LitStars(), c.star);
        world.Advance(0.4f);
        EXPECT_TRUE(opened.empty()) << "the answer waits half a second";
        // 0.4 s plus 0.2 s passes the half-second wait.
        world.Advance(0.2f);
        EXPECT_EQ(opened.size(), c.opensStore ? 1u : 0u);
        if (c.opensStore) {
            EXPECT_EQ(opened.front(), data.storePageLink);
            EXPECT_TRUE(HybridAdManager::Instance()->IsAppInBackgroundForShowingAds())
                << "coming back from the store shows no app-open ad";
        }
        world.Advance(0.6f);
        EXPECT_TRUE(Hidden("RateUsPopup"));
        EXPECT_FLOAT_EQ(Object("RateUsHand").GetComponent<platform::Animator>()->speed, 0.0f);
    }
}

TEST_F(RateUsPopupTest, RapidStarPressesOpenTheStoreOnce) {
    ShowPopup();
    ASSERT_TRUE(Press("RateUsStar5"));
    world.Step();
    // The stars no longer answer; a press from code does nothing either.
    Press("RateUsStar4");
    // Direct calls skip the button and its hit test, so the handler itself has to ignore a second
    // rating while the first is pending.
    built.rateUs->OnRateUsStarButtonPressed(5);
    built.rateUs->OnRateUsStarButtonPressed(4);
    // Leaves room for a second delayed answer to show up, were one started.
    world.Advance(1.5f);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Hidden("RateUsPopup"));
}

TEST_F(RateUsPopupTest, AStarValueBeyondTheRowCountsAsTheLastStar) {
    ShowPopup();
    // 9 is brought down to 5, which lights the whole row and opens the link; -2 is brought up to
    // 1. The count stays at 1 afterwards because the list is not cleared between the showings.
    built.rateUs->OnRateUsStarButtonPressed(9);
    world.Step();
    EXPECT_EQ(LitStars(), 5);
    world.Advance(0.6f);
    EXPECT_EQ(opened.size(), 1u);
    ShowPopup();
    built.rateUs->OnRateUsStarButtonPressed(-2);
    world.Step();
    EXPECT_EQ(LitStars(), 1);
    world.Advance(0.6f);
    EXPECT_EQ(opened.size(), 1u) << "the lowest rating opens nothing";
}

TEST_F(RateUsPopupTest, CloseDuringTheBlinkHidesAndAReshowStartsUnlit) {
    Start(false);
    built.rateUs->Show();
    // Stops inside the blink, which ShowPopup would wait out.
    world.Advance(0.6f);
    EXPECT_TRUE(Shown("RateUsPopup"));
    EXPECT_LT(Object("RateUsCard").GetComponent<platform::CanvasGroup>()->alpha(), 0.01f)
        << "card not in yet";
    ASSERT_TRUE(Press("RateUsCloseButton"));
    world.Advance(0.6f);
    EXPECT_TRUE(Hidden("RateUsPopup"));
    EXPECT_TRUE(opened.empty());

    ShowPopup();
    EXPECT_EQ(LitStars(), 0);
    ASSERT_TRUE(Press("RateUsStar4"));
    world.Advance(0.6f);
    EXPECT_EQ(opened.size(), 1u) << "the stars work again after a dismissal";
}

TEST_F(RateUsPopupTest, ShownOnTheMenusFirstFrameTheHandMoves) {
    world.LoadScene("Boot");
    world.Step();
    FirebaseSetup::Instance()->nextSceneName.clear();
    world.LoadScene("ShopsAndPrompts");
    // The scene callback has filled built by now, but no frame has run, so the popup's own first
    // frame must not stop the hand again.
    built.rateUs->Show();  // as the menu's own first frame does, before the popup's
    world.Step();
    EXPECT_FLOAT_EQ(Object("RateUsHand").GetComponent<platform::Animator>()->speed, 1.0f);
}

TEST_F(RateUsPopupTest, ARefusedLinkLeavesTheAdManagerAsItWas) {
    ShowPopup();
    built.rateUs->_rateUsLink = "market://details?id=com.wobblecrest.game";
    // The constructor's opener accepts every link, so it is taken away for this press; the flag
    // that an accepted link sets must then stay false.
    Application::SetUrlOpener({});
    ASSERT_TRUE(Press("RateUsStar5"));
    world.Advance(0.6f);
    EXPECT_FALSE(HybridAdManager::Instance()->IsAppInBackgroundForShowingAds());
}

}  // namespace
