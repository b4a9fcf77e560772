// The coin and gem bars: the label shows the stored balance, a punch does not restart while it runs.
#include <gtest/gtest.h>

#include "Scripts/Menu/GemsCurrencyBar.h"
#include "Scripts/Menu/UICurrencyBar.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

using namespace platform;

namespace {

// world is declared first, so it exists before the constructor body creates objects in it. The raw
// pointers only borrow components; the tests read balances through PlayerPrefs and watch time pass
// through world.
class CurrencyBarTest : public ::testing::Test {
  protected:
    TestWorld world;
    Text* coinLabel = nullptr;
    Image* coinImage = nullptr;
    UICurrencyBar* coins = nullptr;
    GemsCurrencyBar* gems = nullptr;
    Text* gemLabel = nullptr;

    CurrencyBarTest() {
        BuildScope scope;
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& bar = GameObject::Create("CoinBar", &canvas.transform());
        coinImage = &bar.AddComponent<Image>();
        coinLabel = &GameObject::Create("CoinText", &bar.transform()).AddComponent<Text>();
        // Sits on the same object as coinImage, while the label hangs on a child, so the two
        // punches can be told apart by whose scale moves.
        coins = &bar.AddComponent<UICurrencyBar>();
        coins->CoinText = coinLabel;
        coins->coinBar = coinImage;
        auto& gemBar = GameObject::Create("GemBar", &canvas.transform());
        gemLabel = &GameObject::Create("GemText", &gemBar.transform()).AddComponent<Text>();
        gems = &gemBar.AddComponent<GemsCurrencyBar>();
        gems->gemsText = gemLabel;
        gems->gemBar = &gemBar.AddComponent<Image>();
    }
};

TEST_F(CurrencyBarTest, AbsentBalanceShowsZeroAndEachBarReadsItsOwnKey) {
    coins->SetCurrency();
    gems->SetCurrency();
    EXPECT_EQ(coinLabel->text(), "0");
    // 1234 and 7 differ so that a bar reading the other's key would show the wrong number.
    PlayerPrefs::SetInt(PrefKeys::coin, 1234);
    PlayerPrefs::SetInt(PrefKeys::gems, 7);
    coins->SetCurrency();
    gems->SetCurrency();
    EXPECT_EQ(coinLabel->text(), "1234");
    EXPECT_EQ(gemLabel->text(), "7");
}

TEST_F(CurrencyBarTest, UpdatedPunchRefreshesTheLabelButDoesNotRestart) {
    coins->PlayCurrencyUpdatedAnimation();
    EXPECT_FALSE(coins->isCurrencyTextAnimationCompleted);
    world.Advance(0.05f);
    // The count is taken 0.05 s into the punch and compared later, so the test does not depend on
    // how many tweens one punch uses.
    const int running = tween::ActiveCount();
    // A new balance between the two calls proves that the refused second punch still rewrites the
    // text.
    PlayerPrefs::SetInt(PrefKeys::coin, 50);
    coins->PlayCurrencyUpdatedAnimation();
    EXPECT_EQ(coinLabel->text(), "50");
    EXPECT_EQ(tween::ActiveCount(), running) << "no second punch";
    world.Advance(0.3f);
    EXPECT_TRUE(coins->isCurrencyTextAnimationCompleted);
    EXPECT_NEAR(coinLabel->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(CurrencyBarTest, AddedPunchPlaysOnceUntilItEnds) {
    coins->PlayCurrencyAddedAnimation();
    EXPECT_TRUE(coins->isCurrencyAddedAnimationPlaying);
    const int running = tween::ActiveCount();
    coins->PlayCurrencyAddedAnimation();
    EXPECT_EQ(tween::ActiveCount(), running);
    // This punch scales the bar's image, not the label, and must be over, with the scale back at
    // 1, within 0.2 s.
    world.Advance(0.2f);
    EXPECT_FALSE(coins->isCurrencyAddedAnimationPlaying);
    EXPECT_NEAR(coinImage->transform().localScale().x, 1.0f, 1e-3f);
    coins->PlayCurrencyAddedAnimation();
    EXPECT_TRUE(coins->isCurrencyAddedAnimationPlaying) << "a new punch once the last one ended";
}

TEST_F(CurrencyBarTest, LabelDestroyedMidPunchIsLeftAlone) {
    coins->PlayCurrencyUpdatedAnimation();
    // The object goes away while its tween runs, and the next advance carries that tween past its
    // end. The raw coinLabel is not read after this; CoinText must report null by itself.
    Destroy(&coinLabel->gameObject());
    world.Advance(0.3f);
    coins->PlayCurrencyUpdatedAnimation();  // no label any more: nothing to write, nothing to punch
    coins->SetCurrency();
    EXPECT_EQ(coins->CoinText.get(), nullptr);
}

}  // namespace
