// The shape and head-band shops of the outfit view, driven through their buttons on the simulated networks.
#include <string>

#include "Scenes/Menu/MenuCanvasFixture.h"
#include "Scripts/Menu/BandSelection.h"
#include "Scripts/Menu/ShapesSelection.h"
#include "Scripts/Menu/ShopStock.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "Scripts/Price.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

using platform::PlayerPrefs;

namespace {

// Drives both shop pages by pressing named buttons, then compares the stored preferences, the
// active objects and the logged events. In the preferences, price and gem followed by an index
// hold what a shape or a band costs, and 0 means owned; playerSelection and headBands hold the
// equipped index, coin and gems the balances. Tests write the stored state before Start, so the
// shop finds it as a returning player's. Tests that watch a video use the waiting form of Start,
// as the press needs a loaded one.
class ShopsTest : public MenuCanvasFixture {
  protected:
    // A frame runs after each press, so that the view or page it opens is in place before the next
    // button is pressed.
    void OpenShapes() {
        ASSERT_TRUE(Press("ShopButton"));
        world.Step();
        ASSERT_TRUE(Press("ShapeTab"));
        world.Step();
    }
    void OpenBands() {
        ASSERT_TRUE(Press("ShopButton"));
        world.Step();
        ASSERT_TRUE(Press("HeadBandTab"));
        world.Step();
    }
    // Looks at the whole parent chain, so an object on a page that is switched off counts as
    // inactive whatever its own flag says. Views that hide by alpha need Shown or Hidden instead.
    static bool Active(std::string_view name) { return Object(name).activeInHierarchy(); }
};

TEST_F(ShopsTest, PricesAreSeededOnlyWhereNoneIsStored) {
    // A returning player: shape 2 was bought, the shop was seeded before shape 5 existed; the wheel made
    // band 3 owned before the band shop was ever opened.
    PlayerPrefs::SetInt("shape", 1);
    // Stores prices 0 to 4 and leaves price5 out: index 2 gets 0, the mark of an owned shape, the
    // others 700, so a kept price can be told from a seeded one.
    for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("price" + std::to_string(i), i == 2 ? 0 : 700);
    PlayerPrefs::SetInt("gem3", 0);
    Start(false);
    // Each page takes stock on its first showing.
    OpenShapes();
    ASSERT_TRUE(Press("HeadBandTab"));
    world.Step();
    // The default of -1 tells a key that was never written from a stored 0, which would mean
    // owned.
    EXPECT_EQ(PlayerPrefs::GetInt("price2", -1), 0) << "owned stays owned";
    EXPECT_EQ(PlayerPrefs::GetInt("price1", -1), 700) << "a stored price is kept";
    EXPECT_EQ(PlayerPrefs::GetInt("price5", -1), data.shapes[5].price) << "a new shape is not free";
    EXPECT_GT(data.shapes[5].price, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("gem3", -1), 0) << "the wheel's band stays owned";
    EXPECT_EQ(PlayerPrefs::GetInt("gem1", -1), data.bands[1].price);
    EXPECT_EQ(PlayerPrefs::GetInt("gem0", -1), 0) << "the first band is free";
    EXPECT_EQ(PlayerPrefs::GetInt("priceOnce", 0), 1);
    // The slot's price in memory must agree with the one just seeded into the preferences.
    EXPECT_EQ(built.shapes->shapesPrice[5]->price, data.shapes[5].price);
}

TEST_F(ShopsTest, StoredIndexesOutsideTheShopFallBackToTheFirstItem) {
    struct Case {
        int shape, band;
    };
    // Each pair sets one index too high and the other too low: shape 99 with band -3, then shape
    // -1 with band 6. Both shops thus meet both ends of the range.
    for (const Case c : {Case{99, -3}, Case{-1, 6}}) {
        PlayerPrefs::SetInt("playerSelection", c.shape);
        PlayerPrefs::SetInt("headBands", c.band);
        Start(false);
        world.Step();
        EXPECT_EQ(built.shapes->selectedIndex, 0);
        EXPECT_EQ(built.bands->selectedIndex, 0);
        // ShopStock reads the stored index separately from the pages, so it has to fall back to
        // the same item as they do.
        EXPECT_EQ(ShopStock::EquippedShape(built.shapes->SlotCount()), 0);
        EXPECT_EQ(ShopStock::EquippedBand(built.bands->SlotCount()), 0);
        EXPECT_TRUE(world.Logged("Shop: stored \"playerSelection\" " + std::to_string(c.shape) +
                                 " names no item of 6; the first is used."));
        // The band page opens on the first band without touching anything out of range.
        OpenBands();
        EXPECT_TRUE(Active("BandPreview0"));
    }
}

TEST_F(ShopsTest, ExactlyEnoughCoinsBuysTheShapeWithoutEquippingIt) {
    // The balance equals the price, the smallest that may buy. The purchase leaves 0, and a check
    // for strictly more coins than the price would refuse it.
    const int price = data.shapes[1].price;
    PlayerPrefs::SetInt("coin", price);
    Start(false);
    OpenShapes();
    ASSERT_TRUE(Press("ShapeSlot1"));
    world.Step();
    EXPECT_EQ(Object("ShapePriceText").GetComponent<platform::Text>()->plainText(), std::to_string(price));
    EXPECT_TRUE(Active("ShapeBuyButton"));
    EXPECT_TRUE(Active("ShapeAdBuyButton"));
    EXPECT_FALSE(Active("ShapeEquipButton"));
    ASSERT_TRUE(Press("ShapeBuyButton"));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("price1", -1), 0);
    EXPECT_TRUE(Active("ShapeEquipButton"));
    EXPECT_FALSE(Active("ShapeBuyButton"));
    EXPECT_TRUE(Active("ShapePreview1"));
    // An unset key reads as 0 here, so this holds whether or not the shop has written the first
    // shape as equipped.
    EXPECT_EQ(PlayerPrefs::GetInt("playerSelection", 0), 0) << "buying does not equip";
    ASSERT_TRUE(Press("ShapeEquipButton"));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("playerSelection", 0), 1);
    EXPECT_TRUE(Active("ShapeEquippedButton"));
    EXPECT_EQ(ShopStock::EquippedShape(built.shapes->SlotCount()), 1) << "what the level reads";
}

TEST_F(ShopsTest, TooFewCoinsChargesNothingAndOffersCoinsForAVideo) {
    // One coin short, the largest balance that must still be refused.
    PlayerPrefs::SetInt("coin", data.shapes[1].price - 1);
    Start();
    OpenShapes();
    ASSERT_TRUE(Press("ShapeSlot1"));
    world.Step();
    ASSERT_TRUE(Press("ShapeBuyButton"));
    world.Step();
    EXPECT_TRUE(world.Logged("Insufficient Coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), data.shapes[1].price - 1);
    EXPECT_GT(PlayerPrefs::GetInt("price1", 0), 0);
    EXPECT_TRUE(Shown("InsufficientCoinsPanel"));
    EXPECT_FALSE(Active("ShapePreview1"));
    ASSERT_TRUE(Press("InsufficientCoinsPanelVideoButton"));
    WatchVideo();
    EXPECT_EQ(CountEvents("Rewarded_Video_Watched_", "On_Insufficient_Coins"), 1);
    // The refused purchase took nothing, so the grant adds to the old balance: with a price of 500
    // and a grant of 100, 499 becomes 599.
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), data.shapes[1].price - 1 + data.insufficientCoinsGrant);
    EXPECT_TRUE(Hidden("InsufficientCoinsPanel"));
    EXPECT_TRUE(Active("ShapePreview1")) << "the preview is back once the panel went";
}

TEST_F(ShopsTest, TwoVideosUnlockTheSelectedShapeAndSwitchingSlotsStartsTheCountAgain) {
    PlayerPrefs::SetInt("coin", 0);
    Start();
    OpenShapes();
    // Reads the label the player sees, finding it anew each time, and not the counter behind it.
    auto adCount = [&] { return Object("ShapeAdIndexText").GetComponent<platform::Text>()->plainText(); };
    ASSERT_TRUE(Press("ShapeSlot2"));
    world.Step();
    EXPECT_EQ(adCount(), "0/2");
    ASSERT_TRUE(Press("ShapeUnlockWithAdButton"));
    WatchVideo();
    EXPECT_EQ(adCount(), "1/2");
    EXPECT_GT(PlayerPrefs::GetInt("price2", 0), 0) << "one video unlocks nothing";
    // Selecting another slot drops the progress, so the one video already watched for shape 2 no
    // longer counts when it is selected again.
    ASSERT_TRUE(Press("ShapeSlot3"));
    world.Step();
    ASSERT_TRUE(Press("ShapeSlot2"));
    world.Step();
    EXPECT_EQ(adCount(), "0/2");
    // WatchVideo returns after the next video has had time to load, which lets the second pass
    // press the button at once.
    for (int video = 0; video < 2; ++video) {
        ASSERT_TRUE(Press("ShapeUnlockWithAdButton"));
        WatchVideo();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("price2", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 0) << "unlocked, not bought";
    // One video before the switch and two after it make 3: the reset clears the progress, not the
    // logged events.
    EXPECT_EQ(CountEvents("Rewarded_Video_Watched_", "On_UNLOCK_SHAPE_ON_SHAPE_SELECTION"), 3);
    ASSERT_TRUE(Press("ShapeEquipButton"));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("playerSelection", -1), 2);
}

TEST_F(ShopsTest, TheLevelWearsWhatTheShopEquipped) {
    PlayerPrefs::SetInt("shape", 1);
    // Price 0 makes shape 3 and band 2 owned beforehand, so both can be equipped without coins,
    // gems or videos.
    PlayerPrefs::SetInt("price3", 0);
    PlayerPrefs::SetInt("gem2", 0);
    Start(false);
    OpenShapes();
    ASSERT_TRUE(Press("ShapeSlot3"));
    world.Step();
    ASSERT_TRUE(Press("ShapeEquipButton"));
    world.Step();
    ASSERT_TRUE(Press("HeadBandTab"));
    world.Step();
    ASSERT_TRUE(Press("BandSlot2"));
    world.Step();
    ASSERT_TRUE(Press("BandEquipButton"));
    world.Step();
    // Loads the level after the shop, so only the preferences carry the choice across; built
    // belongs to the menu scene and is not used from here on.
    world.LoadScene("SodaCollection");
    world.Step();
    auto* shapes = platform::FindObjectOfType<ShapeSwitching>();
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->EquippedShape(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("headBands", -1), 2);
}

TEST_F(ShopsTest, NoVideoReadyOpensThePopupAndCountsNothing) {
    Start(false);
    OpenShapes();
    ASSERT_TRUE(Press("ShapeSlot2"));
    world.Step();
    // Guards the premise: with a video already loaded, the press below would show it and not the
    // popup.
    ASSERT_FALSE(HybridAdManager::Instance()->IsRewardedReady());
    ASSERT_TRUE(Press("ShapeUnlockWithAdButton"));
    world.Step();
    EXPECT_TRUE(Object("RewardedVideoPanel").activeSelf());
    EXPECT_EQ(built.shapes->adIndex, 0);
    EXPECT_EQ(CountEvents("Rewarded_Video_Watched_", "On_UNLOCK_SHAPE_ON_SHAPE_SELECTION"), 0);
}

TEST_F(ShopsTest, BandsAreBoughtWithGemsAndTheGemOfferBringsTheCharacterBack) {
    const int price = data.bands[1].price;
    // One gem short, so the first purchase is refused and the offer opens.
    PlayerPrefs::SetInt("gems", price - 1);
    Start();
    OpenBands();
    ASSERT_TRUE(Press("BandSlot1"));
    world.Step();
    EXPECT_TRUE(Active("BandPreview1"));
    EXPECT_FALSE(Active("BandPreview0")) << "the previous band comes off";
    ASSERT_TRUE(Press("BandBuyButton"));
    world.Step();
    EXPECT_TRUE(world.Logged("Insufficient GEms"));
    EXPECT_TRUE(Shown("InsufficientGemsPanel"));
    // The character makes way for the offer panel and has to return once the video is paid out.
    EXPECT_FALSE(Active("OutfitCharacter"));
    ASSERT_TRUE(Press("InsufficientGemsPanelVideoButton"));
    WatchVideo();
    // This event's name has no trailing underscore, unlike the other video events counted in these
    // tests. CountEvents compares whole names, so the spelling matters.
    EXPECT_EQ(CountEvents("Rewarded_Video_Watched", "On_Band_Selection_Insufficient_Gems"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("gems", -1), price - 1 + data.insufficientGemsGrant);
    EXPECT_TRUE(Active("OutfitCharacter"));
    EXPECT_TRUE(Hidden("InsufficientGemsPanel"));

    ASSERT_TRUE(Press("BandBuyButton"));
    world.Step();
    // What is left is (price - 1 + grant) - price, so the price cancels out: with a price of 30
    // and a grant of 50 the balance goes 29, 79, 49.
    EXPECT_EQ(PlayerPrefs::GetInt("gems", -1), data.insufficientGemsGrant - 1);
    EXPECT_EQ(PlayerPrefs::GetInt("gem1", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("headBands", 0), 0) << "buying does not equip";
    ASSERT_TRUE(Press("BandEquipButton"));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("headBands", -1), 1);
    EXPECT_EQ(ShopStock::EquippedBand(built.bands->SlotCount()), 1);
}

TEST_F(ShopsTest, TwoVideosUnlockABand) {
    Start();
    OpenBands();
    ASSERT_TRUE(Press("BandSlot4"));
    world.Step();
    // No slot is changed between the videos, so the count runs through to two and the band becomes
    // owned.
    for (int video = 0; video < 2; ++video) {
        ASSERT_TRUE(Press("BandUnlockWithAdButton"));
        WatchVideo();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("gem4", -1), 0);
    EXPECT_EQ(CountEvents("Rewarded_Video_Watched_", "On_Unlock_Band_With_Ad"), 2);
    EXPECT_TRUE(Active("BandEquipButton"));
}

TEST_F(ShopsTest, ShapePageShowsTheEquippedShapeInsteadOfTheCharacter) {
    PlayerPrefs::SetInt("shape", 1);
    // Shape 3 is both owned and equipped before the start, so the page has to open on it and not
    // on the first shape.
    PlayerPrefs::SetInt("price3", 0);
    PlayerPrefs::SetInt("playerSelection", 3);
    Start(false);
    OpenShapes();
    EXPECT_FALSE(Active("OutfitCharacter"));
    EXPECT_TRUE(Active("ShapePreview3"));
    EXPECT_TRUE(Active("PlayerSelectionMenu"));
    EXPECT_FALSE(Active("HeadSelectionMenu"));
    ASSERT_TRUE(Press("HeadBandTab"));
    world.Step();
    // The two pages share one stage: the band page needs the character to wear the band, the shape
    // page puts the shape in its place.
    EXPECT_TRUE(Active("OutfitCharacter"));
    EXPECT_FALSE(Active("ShapePreview3"));
    ASSERT_TRUE(Press("OutfitExitButton"));
    world.Step();
    EXPECT_TRUE(Hidden("OutfitPanel"));
}

// The preview is 3D: the rig wears the selected band's own parts on its hat slot and the shape page stands
// the disguise's parts on the turntable; its camera draws only while the shop is on screen.
TEST_F(ShopsTest, PreviewShowsTheSelectedLookInThreeDimensionsOnlyWhileTheShopIsShown) {
    PlayerPrefs::SetInt("gem2", 0);
    Start(false);
    // The reference is kept for the whole test, which works because no other scene is loaded after
    // Start.
    auto& camera = *Object("OutfitPreviewCamera").GetComponent<platform::Camera>();
    world.Step();
    EXPECT_FALSE(camera.enabled()) << "the shop is closed";
    OpenBands();
    world.Step();
    EXPECT_TRUE(camera.enabled());
    // Each slot's icon is its look filmed on its own set; only the shown page's icons are drawn.
    auto drawing = [] {
        int n = 0;
        for (const platform::Camera* c : platform::Camera::allCameras()) n += c->enabled() ? 1 : 0;
        return n;
    };
    // One camera for the large preview and one for each band's icon; the shape icons must not draw
    // while their page is hidden.
    EXPECT_EQ(drawing(), 1 + static_cast<int>(data.bands.size()));
    EXPECT_NE(Object("BandSlot2IconScreen").GetComponent<platform::RawImage>(), nullptr);
    ASSERT_TRUE(Press("BandSlot2"));
    world.Step();
    auto& band = Object("BandPreview2");
    EXPECT_TRUE(band.activeInHierarchy());
    // Being a child of the hat slot makes the band follow the rig's head.
    EXPECT_EQ(band.transform().parent()->name(), "HatSlot");
    EXPECT_GE(band.GetComponentsInChildren<platform::MeshRenderer>().size(), 2u) << "a band of several parts";
    ASSERT_TRUE(Press("ShapeTab"));
    world.Step();
    // After the change of tab the shape icons draw and the band icons stop: with six shapes the
    // total is 7.
    EXPECT_EQ(drawing(), 1 + static_cast<int>(data.shapes.size()));
    ASSERT_TRUE(Press("ShapeSlot5"));
    world.Step();
    EXPECT_TRUE(Active("ShapePreview5"));
    EXPECT_GE(Object("ShapePreview5").GetComponentsInChildren<platform::MeshRenderer>().size(), 3u);
    ASSERT_TRUE(Press("OutfitExitButton"));
    // Gives the view a full second to close before the cameras are checked.
    world.Advance(1.0f);
    EXPECT_FALSE(camera.enabled()) << "closing the shop stops the preview's drawing";
    // Zero covers the icon cameras too, not just the large preview's.
    EXPECT_EQ(drawing(), 0);
}

}  // namespace
