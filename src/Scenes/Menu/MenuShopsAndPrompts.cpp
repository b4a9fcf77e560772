/*
 * Builds the outfit shop, its two offers for a short balance, the tutorials, the rate-us popup and
 * the no-internet cover, and returns their controllers in one struct. Each builder creates
 * objects, adds a controller component and fills in its fields; showing and hiding is then the
 * controller's work, so what is set here is the links and the starting state. Some links are
 * pointers, others are object names looked up on the canvas while building. The menu, daily reward
 * and wheel views must therefore be on the canvas first, and the outfit view must be built before
 * the tutorials.
 */
#include "Scenes/Menu/MenuShopsAndPrompts.h"

// Sections: shared pieces, outfit view (band page, shape page, insufficient views), rate-us popup,
// no-internet cover, menu tutorials, entry point.
#include <string>

#include "Scenes/Menu/OutfitPreviewStage.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Menu/BandSelection.h"
#include "Scripts/Menu/OutfitPanel.h"
#include "Scripts/Menu/ShapesSelection.h"
#include "Scripts/Menu/UIInternetChecker.h"
#include "Scripts/Menu/UIRateusPopup.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "TutorialSystem/UIButtonPressStep.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/CharacterRigLooks.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIParticle.h"

namespace Scenes {

using platform::Action;
using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::Transform;
using platform::Vector2;

namespace {

// --- shared pieces

std::string PriceCaption(std::int32_t price, const char* unit) {
    // Zero and negative prices both read Free; a price of 500 with the unit coins reads 500 coins.
    return price <= 0 ? std::string("Free") : std::to_string(price) + " " + unit;
}

// A hidden full-screen layer over everything (dimmed by dim), shown by its controller through its group.
GameObject& HiddenCover(const std::string& name, Transform& canvas, float dim) {
    auto& cover = ui::FullScreen(name, canvas);
    auto& group = cover.AddComponent<platform::CanvasGroup>();
    // The object stays active and is hidden by its alpha alone. An invisible full-screen image
    // would still catch presses, so blocking is turned off too; whoever shows the cover has to
    // turn alpha, blocksRaycasts and interactable on again.
    group.SetAlpha(0);
    group.blocksRaycasts = false;
    group.interactable = false;
    // Fading or disabling a group above the cover then has no effect on it.
    group.ignoreParentGroups = true;
    // The dim is multiplied by the group's alpha: a dim of 0.6 gives a 0.6 black at full alpha and
    // 0.3 halfway through a fade.
    cover.AddComponent<Image>().color = platform::Color(0, 0, 0, dim);
    return cover;
}

// A part of a cover that its controller fades in on its own.
platform::CanvasGroup& HiddenGroup(GameObject& part) {
    // Unlike the cover's group, this one leaves interactable and ignoreParentGroups at their
    // defaults. It is meant to sit inside a cover, which has to be shown as well before the part
    // can be seen.
    auto& group = part.AddComponent<platform::CanvasGroup>();
    group.SetAlpha(0);
    group.blocksRaycasts = false;
    return group;
}

// Plain pointers into the object tree; the struct owns nothing and only carries the three parts
// from MakeBalance to the outfit view.
struct Balance {
    Image* bar = nullptr;
    Text* text = nullptr;
    Button* plus = nullptr;
};

// A balance on the outfit view's top bar: its bar with the currency's icon and amount, the "+" video offer
// beside it, and the burst that flies to it.
Balance MakeBalance(Transform& root, const std::string& name, const char* icon, float x, float width) {
    // The name goes into the object names and also picks the bar's sprite, so Coin uses bar_Coin.
    // The Outfit prefix keeps OutfitCoinText distinct from the menu's CoinText, which the entry
    // point looks up by name on the same canvas.
    Balance out;
    out.bar = &ui::MakeImage("Outfit" + name + "Bar", root, {x, 470}, {width, 80}, "bar_" + name);
    ui::MakeImage("Outfit" + name + "Icon", out.bar->transform(), {-width * 0.5f + 15, 0}, {76, 76}, icon)
        .raycastTarget = false;
    out.text =
        &ui::MakeLabel("Outfit" + name + "Text", out.bar->transform(), {10, 0}, {width - 80, 70}, "0", 38);
    // Half the bar's width plus half the button's width puts the button flush against the bar. For
    // the coins, x -200 and width 300 end the bar at -50, and the button centred on -10 starts
    // there.
    out.plus = &ui::MakeButton("OutfitFree" + name + "sButton", root, {x + width * 0.5f + 40, 470}, {80, 80},
                               "button_plus", "+");
    return out;
}

// The selected slot stands out in the buttons' orange; the others keep the panel's navy.
constexpr const char* kSelectedSlot = "slot_selected_orange";

// The grid of shop slots on a page: three columns, two rows per screen.
Vector2 SlotPosition(std::size_t i) {
    // Index 4 is column 1, row 1, at {380, -100}. The division by 3 has to stay in integers,
    // before the cast, or the slots of a row would step downwards. Indexes 0 to 5 fill the two
    // rows; index 6 would land at y -390, level with the buy and equip buttons.
    const float x = 100.0f + 280.0f * static_cast<float>(i % 3);
    const float y = 190.0f - 290.0f * static_cast<float>(i / 3);
    return {x, y};
}

// The controls for the selected item. adBuy is the parent of unlockWithAd and adIndex, so
// switching that one object shows or hides the video button together with its counter.
struct ItemButtons {
    Button* buy = nullptr;
    GameObject* adBuy = nullptr;
    Button* unlockWithAd = nullptr;
    Text* adIndex = nullptr;
    Button* equip = nullptr;
    GameObject* equipped = nullptr;
};

// The prefix makes the names unique per page, and the tutorials rely on the results:
// BandBuyButton, BandEquipButton, ShapeBuyButton and ShapeEquipButton.
ItemButtons MakeItemButtons(Transform& page, const std::string& prefix, const char* buyCaption) {
    ItemButtons out;
    // Buy covers x 80 to 380 and the video offer 430 to 750, so those two can show side by side.
    // Equip and Equipped share the span 250 to 570, which overlaps both, so they can only replace
    // the buying pair and each other.
    out.buy = &ui::MakeButton(prefix + "BuyButton", page, {230, -400}, {300, 110}, "btn_green", buyCaption);
    auto& adBuy = ui::Element(prefix + "AdBuyButton", page, {590, -400}, {320, 110});
    out.adBuy = &adBuy;
    out.unlockWithAd = &ui::MakeButton(prefix + "UnlockWithAdButton", adBuy.transform(), {0, 0}, {320, 110},
                                       "btn_video", "Unlock");
    out.adIndex = &ui::MakeLabel(prefix + "AdIndexText", adBuy.transform(), {0, -80}, {200, 50}, "0/2", 32);
    out.equip = &ui::MakeButton(prefix + "EquipButton", page, {410, -400}, {320, 110}, "btn_blue", "Equip");
    // An image with a label and no button component, so the equipped state has no click of its own
    // to handle.
    auto& equipped = ui::MakeImage(prefix + "EquippedButton", page, {410, -400}, {320, 110}, "btn_grey");
    ui::MakeLabel(prefix + "EquippedLabel", equipped.transform(), {0, 0}, {320, 110}, "Equipped", 44);
    out.equipped = &equipped.gameObject();
    // Nothing is selected yet: the buttons appear with the first selection.
    out.buy->gameObject().SetActive(false);
    adBuy.SetActive(false);
    out.equip->gameObject().SetActive(false);
    equipped.gameObject().SetActive(false);
    return out;
}

// A slot: its frame image (highlighted or not) carries the price and the button; the item's icon, name and
// price sit on it.
Price& MakeSlot(Transform& page, const std::string& name, const MenuShopItem& item, std::size_t i,
                const char* unit, const std::string& notselected) {
    // The slot is itself the button, with the unselected frame as its sprite. The icon takes no
    // raycasts, so a press on it reaches the slot.
    auto& slot = ui::MakeButton(name, page, SlotPosition(i), {240, 250}, notselected);
    ui::MakeImage(name + "Icon", slot.transform(), {0, 30}, {150, 150}, item.sprite).raycastTarget = false;
    ui::MakeLabel(name + "Name", slot.transform(), {0, -75}, {230, 40}, item.name, 30);
    ui::MakeLabel(name + "Price", slot.transform(), {0, -110}, {230, 36}, PriceCaption(item.price, unit), 28);
    // The price component goes on the button's own object. The page builders depend on that: they
    // keep only the returned Price and fetch the Button from it to add the click.
    auto& price = slot.gameObject().AddComponent<Price>();
    price.price = item.price;
    return price;
}

// The two buttons come back through the reference parameters, which are overwritten on each call.
// No listener is added here, since the callers connect each panel to a different controller. The
// names are built from the panel's name, and the tutorials look up
// InsufficientCoinsPanelVideoButton.
View& MakeInsufficientView(Transform& canvas, const std::string& name, const std::string& message,
                           const std::string& offer, Button*& close, Button*& video) {
    View& view = ui::MakeView(name, canvas);
    auto& card = ui::MakeImage(name + "Card", view.transform(), {0, 0}, {900, 560}, "popup_card");
    ui::MakeLabel(name + "Text", card.transform(), {0, 120}, {820, 160}, message, 48);
    close = &ui::MakeButton(name + "CloseButton", card.transform(), {400, 230}, {90, 90}, "button_close");
    video =
        &ui::MakeButton(name + "VideoButton", card.transform(), {0, -140}, {420, 130}, "btn_video", offer);
    return view;
}

// --- outfit view

struct OutfitParts {
    View* view = nullptr;
    OutfitPanel* panel = nullptr;
    ShapesSelection* shapes = nullptr;
    BandSelection* bands = nullptr;
    View* insufficientCoins = nullptr;
    View* insufficientGems = nullptr;
};

// Builds one slot and one wearable preview per band. The index i ties everything together: slot
// name, stage icon, price entry, preview and the number passed to SelectItem. A step that skipped
// an item in just one of these lists would shift all later bands. The slots read
// bands.notselected, so that field must have its value before this call.
void BuildBandPage(Transform& page, const MenuData& data, const OutfitPreviewStage::Parts& preview,
                   BandSelection& bands) {
    GameObject& character = *preview.character;
    // A rig without a hat slot still gets its bands, attached to the character's own transform
    // instead.
    Transform& hat = preview.rig->hatSlot() ? *preview.rig->hatSlot() : character.transform();
    for (std::size_t i = 0; i < data.bands.size(); ++i) {
        const MenuShopItem& item = data.bands[i];
        const std::string name = "BandSlot" + std::to_string(i);
        Price& price = MakeSlot(page, name, item, i, "gems", bands.notselected);
        // The result is dereferenced without a check. That holds because MakeSlot has just created
        // a child with exactly this name; the Icon suffix must be the same in both places.
        preview.stage->AddIcon(*ui::FindDeep(price.transform(), name + "Icon"),
                               OutfitPreviewStage::Icon::Band, static_cast<int>(i));
        bands.bandPrice.emplace_back(&price);
        const int index = static_cast<int>(i);
        // The index is captured by value, as each slot needs its own number after the loop has
        // moved on. The controller is captured by reference, and that reference is to the
        // component on the page, not to a local.
        price.GetComponent<Button>()->onClick.AddPersistentListener(
            Action([&bands, index] { bands.SelectItem(index); }, &bands));
        GameObject& worn = platform::CharacterRigLooks::BuildBand(hat, index, preview.rig->headSize(),
                                                                  "BandPreview" + std::to_string(i));
        // All previews are built up front and start hidden, so changing the shown band later means
        // switching objects, not building them.
        worn.SetActive(false);
        bands.headBands.emplace_back(&worn);
    }
    const ItemButtons buttons = MakeItemButtons(page, "Band", "Buy");
    bands.buyButton = buttons.buy;
    bands.adBuyButton = buttons.adBuy;
    bands.unlockBandWithAd = buttons.unlockWithAd;
    bands.adIndexText = buttons.adIndex;
    bands.EquipButton = buttons.equip;
    bands.EquippedButtton = buttons.equipped;
    bands.character = &character;
    bands.videosToUnlock = data.bandVideosToUnlock;
    // The caption on the offer panel is made from this same data value, so the number promised and
    // the number the controller holds agree.
    bands.insufficientGemsGrant = data.insufficientGemsGrant;
}

// Follows the band page step by step, with the same rule that slots, prices and previews share one
// index. The differences are that prices are in coins, the icons are disguises, and the previews
// stand under the stage's props instead of on the character's head.
void BuildShapePage(Transform& page, const OutfitPreviewStage::Parts& preview, const MenuData& data,
                    ShapesSelection& shapes) {
    Transform& previews = *preview.props;
    for (std::size_t i = 0; i < data.shapes.size(); ++i) {
        const MenuShopItem& item = data.shapes[i];
        const std::string name = "ShapeSlot" + std::to_string(i);
        Price& price = MakeSlot(page, name, item, i, "coins", shapes.notselected);
        preview.stage->AddIcon(*ui::FindDeep(price.transform(), name + "Icon"),
                               OutfitPreviewStage::Icon::Disguise, static_cast<int>(i));
        shapes.shapesPrice.emplace_back(&price);
        const int index = static_cast<int>(i);
        price.GetComponent<Button>()->onClick.AddPersistentListener(
            Action([&shapes, index] { shapes.SelectItem(index); }, &shapes));
        // A shape is a separate object beside the character, so unlike a band it does not follow
        // the rig's head.
        GameObject& shown =
            platform::CharacterRigLooks::BuildDisguise(previews, index, "ShapePreview" + std::to_string(i));
        shown.SetActive(false);
        shapes.shapes.emplace_back(&shown);
    }
    const ItemButtons buttons = MakeItemButtons(page, "Shape", "Buy");
    shapes.buyButton = buttons.buy;
    shapes.adBuyButton = buttons.adBuy;
    shapes.unlockShapeWithAd = buttons.unlockWithAd;
    shapes.adIndexText = buttons.adIndex;
    shapes.EquipButton = buttons.equip;
    shapes.EquippedButtton = buttons.equipped;
    // Only this page has a separate price text. It starts empty and ends at x 0, left of the buy
    // button, which begins at 80.
    shapes.priceText = &ui::MakeLabel("ShapePriceText", page, {-150, -400}, {300, 60}, "", 40);
    shapes.videosToUnlock = data.shapeVideosToUnlock;
    shapes.insufficientCoinsGrant = data.insufficientCoinsGrant;
}

// The order inside matters: the balance texts and the preview stage come first because both pages
// take pointers from them, and the offer panels come last so that they lie above the shop.
OutfitParts BuildOutfitView(Transform& canvas, const MenuData& data) {
    OutfitParts out;
    View& view = ui::MakeView("OutfitPanel", canvas);
    auto& root = view.transform();
    out.view = &view;
    // The shop covers the menu: its own top bar would otherwise sit on the menu's.
    view.GetComponent<Image>()->color = platform::Color(0.11f, 0.15f, 0.28f, 1.0f);
    ui::MakeLabel("OutfitTitle", root, {-700, 470}, {400, 90}, "Outfits", 64);

    auto& panel = view.gameObject().AddComponent<OutfitPanel>();
    out.panel = &panel;
    panel.outfitPanelView = &view;
    panel.freeCoins = data.freeCoins;
    panel.freeGems = data.freeGems;

    // Balances with their "+" video offers.
    const Balance coinBalance = MakeBalance(root, "Coin", "icon_coin", -200, 300);
    const Balance gemBalance = MakeBalance(root, "Gem", "icon_gem", 260, 260);
    panel.coinText = coinBalance.text;
    panel.gemsText = gemBalance.text;
    coinBalance.plus->onClick.AddPersistentListener(Action(&panel, &OutfitPanel::WatchVideoAd));
    gemBalance.plus->onClick.AddPersistentListener(Action(&panel, &OutfitPanel::WatchVideoAdForGems));
    // One loop serves both currencies. The conditional expression yields the panel's field itself,
    // so the assignment goes to the coin field for the first balance and to the gem field for the
    // second. Each burst is attracted to the bar it sits on.
    for (const Balance* balance : {&coinBalance, &gemBalance}) {
        auto& burst = balance->bar->gameObject().AddComponent<platform::UIParticle>();
        burst.attractor = &platform::RectTransform::Of(balance->bar->gameObject());
        (balance == &coinBalance ? panel.coinParticleImage : panel.gemParticleImage) = &burst;
    }
    panel.exitButton = &ui::MakeButton("OutfitExitButton", root, {880, 470}, {90, 90}, "button_close");

    // Page tabs.
    auto& bandTab = ui::MakeButton("HeadBandTab", root, {-720, 330}, {260, 100}, "tab_selected", "Bands");
    auto& shapeTab = ui::MakeButton("ShapeTab", root, {-440, 330}, {260, 100}, "tab_unselected", "Shapes");
    // The starting look of the tabs, bands selected and shapes not, matches the pages: the shape
    // page is switched off further down. Changing the first page means changing both.
    panel.headBandSelectionBtn = &bandTab;
    panel.shapeSelectionButton = &shapeTab;
    panel.headBandimg = bandTab.GetComponent<Image>();
    panel.shapeSelectionimg = shapeTab.GetComponent<Image>();

    // The preview: the character wearing its band, or the equipped shape on the shape page, in 3D.
    auto& stage = ui::MakeImage("OutfitStage", root, {-580, -80}, {560, 700}, "preview_stage");
    stage.raycastTarget = false;
    const OutfitPreviewStage::Parts preview = OutfitPreviewStage::Build(stage.transform());
    panel.character = preview.character;
    // The looks are stacked at one place on the stage, all hidden. Their position in
    // characterArray equals their index in the data.
    for (std::size_t i = 0; i < data.outfits.size(); ++i) {
        auto& outfit = ui::MakeImage("OutfitLook" + std::to_string(i), stage.transform(), {0, -30},
                                     {360, 560}, data.outfits[i].sprite);
        outfit.raycastTarget = false;
        outfit.gameObject().SetActive(false);
        panel.characterArray.emplace_back(&outfit.gameObject());
    }

    // Both pages fill the same full area, so only one of them should be active at a time.
    auto& bandPage = ui::Element("HeadSelectionMenu", root, {0, 0}, {1920, 1080});
    auto& shapePage = ui::Element("PlayerSelectionMenu", root, {0, 0}, {1920, 1080});
    panel.headSelectionMenu = &bandPage;
    panel.playerselectionMenu = &shapePage;

    auto& bands = bandPage.AddComponent<BandSelection>();
    bands.selected = kSelectedSlot;
    BuildBandPage(bandPage.transform(), data, preview, bands);
    // The page and the panel hold the same text object, so either one changing it updates the
    // single balance on the top bar.
    bands.gemsTest = panel.gemsText;
    auto& shapes = shapePage.AddComponent<ShapesSelection>();
    shapes.selected = kSelectedSlot;
    BuildShapePage(shapePage.transform(), preview, data, shapes);
    shapes.coinText = panel.coinText;
    shapePage.SetActive(false);
    panel.bandSelection = &bands;
    panel.shapesSelection = &shapes;
    out.bands = &bands;
    out.shapes = &shapes;

    // Above the outfit view: the offers for a purchase the balance does not cover.
    Button* close = nullptr;
    Button* video = nullptr;
    View& coins =
        MakeInsufficientView(canvas, "InsufficientCoinsPanel", "Not enough coins!",
                             "+" + std::to_string(data.insufficientCoinsGrant) + " coins", close, video);
    // These pointers must be stored before the next MakeInsufficientView call, which reuses close
    // and video for the gem panel's buttons.
    shapes.insufficientPanel = &coins;
    shapes.insufficientCoinsCloseBtn = close;
    shapes.getCoinFree = video;
    // Closing hides the panel; the shape page brings its preview back on the same press.
    close->onClick.AddPersistentListener(Action([&coins] { coins.Hide(0); }, &coins));
    View& gems =
        MakeInsufficientView(canvas, "InsufficientGemsPanel", "Not enough gems!",
                             "+" + std::to_string(data.insufficientGemsGrant) + " gems", close, video);
    bands.insufficientPanel = &gems;
    bands.insufficientGemsBtn = close;
    bands.getGemsButton = video;
    out.insufficientCoins = &coins;
    out.insufficientGems = &gems;
    return out;
}

// --- rate-us popup

UIRateusPopup& BuildRateUs(Transform& canvas, const MenuData& data) {
    // The cover and the card have separate groups, so the dimmed background and the card can fade
    // in at different times. Timing, the link and the star limit come from the data.
    auto& root = HiddenCover("RateUsPopup", canvas, 0.6f);
    root.AddComponent<platform::AudioSource>();
    auto& popup = root.AddComponent<UIRateusPopup>();
    popup._rateUsLink = data.storePageLink;
    popup.storeFromStars = data.rateUs.storeFromStars;
    popup.showFadeSeconds = data.rateUs.showFadeSeconds;
    popup.blinkDelaySeconds = data.rateUs.blinkDelaySeconds;
    popup.actionDelaySeconds = data.rateUs.actionDelaySeconds;
    popup._panelShowSound = platform::AudioClip::Chime("rateUsShow", 987.8f, 0.4f);
    popup._panelButtonSound = platform::AudioClip::Click("rateUsButton");

    auto& card = ui::MakeImage("RateUsCard", root.transform(), {0, 0}, {1000, 620}, "popup_card");
    popup._popup = &HiddenGroup(card.gameObject());
    ui::MakeLabel("RateUsTitle", card.transform(), {0, 210}, {900, 90}, "Enjoying Wobblecrest?", 56);
    ui::MakeLabel("RateUsText", card.transform(), {0, 110}, {900, 80}, "Tap a star to rate us!", 40);
    popup._closeButton =
        &ui::MakeButton("RateUsCloseButton", card.transform(), {450, 260}, {90, 90}, "button_close");
    // Five stars, 180 apart and centred on the card: star 1 is at x -360, star 3 at 0 and star 5
    // at 360. At 150 wide they leave gaps of 30. The star number starts at 1 while the list starts
    // at 0, so star 4 is entry 3.
    for (int star = 1; star <= 5; ++star) {
        const std::string name = "RateUsStar" + std::to_string(star);
        auto& button =
            ui::MakeButton(name, card.transform(), {-360.0f + 180.0f * static_cast<float>(star - 1), -60},
                           {150, 150}, "star_empty");
        // The full star lies exactly over the empty one and starts hidden. It takes no raycasts,
        // so a lit star can still be pressed.
        auto& lit = ui::MakeImage(name + "Lit", button.transform(), {0, 0}, {150, 150}, "star_full");
        lit.raycastTarget = false;
        lit.gameObject().SetActive(false);
        auto& starButton = button.gameObject().AddComponent<UIRateUsStarButton>();
        starButton._rateUsStarNo = star;
        starButton._fgStar = &lit;
        starButton._button = &button;
        popup._starsButtons.emplace_back(&starButton);
    }
    auto& hand = ui::MakeImage("RateUsHand", card.transform(), {300, -170}, {140, 140}, "tutorial_hand");
    // The hand's top edge reaches over the lower part of the fifth star, so it must let presses
    // through.
    hand.raycastTarget = false;
    popup._handAnimator = &hand.gameObject().AddComponent<platform::Animator>();
    return popup;
}

// --- no-internet cover

UIInternetChecker& BuildNoInternetCover(Transform& canvas) {
    // The checker sits on the cover, with the popup and the searching panel as its two children.
    // Each child has its own group, so one can be shown without the other while the cover stays
    // up.
    auto& cover = HiddenCover("NoInternetCover", canvas, 0.75f);
    auto& checker = cover.AddComponent<UIInternetChecker>();

    auto& popupRoot = ui::Element("NoInternetPopup", cover.transform(), {0, 0}, {900, 620});
    popupRoot.AddComponent<Image>().sprite = "popup_card";
    // The returned group is not stored in any field here; the popup's controller shares the object
    // with it and can fetch it from there. The searching panel is set up the same way.
    HiddenGroup(popupRoot);
    popupRoot.AddComponent<platform::AudioSource>();
    auto& popup = popupRoot.AddComponent<UINoInternetPopup>();
    ui::MakeLabel("NoInternetTitle", popupRoot.transform(), {0, 210}, {820, 90}, "No Internet Connection",
                  56);
    ui::MakeLabel("NoInternetText", popupRoot.transform(), {0, -40}, {820, 80},
                  "Please check your connection and try again.", 36);
    auto& wifi = ui::MakeImage("NoInternetWifiIcon", popupRoot.transform(), {0, 80}, {160, 140}, "icon_wifi");
    wifi.raycastTarget = false;
    popup._wifiImage = &wifi;
    popup._tryAgainButton = &ui::MakeButton("TryAgainButton", popupRoot.transform(), {0, -200}, {420, 130},
                                            "btn_green", "Try Again");
    popup._panelShowSound = platform::AudioClip::Sweep("noInternetShow", 0.3f, 800, 400);

    auto& searching = ui::FullScreen("InternetSearchingPanel", cover.transform());
    // This black adds to the cover's own: with both fully shown, 0.25 times 0.5, or about an
    // eighth, of the menu's brightness is left.
    searching.AddComponent<Image>().color = platform::Color(0, 0, 0, 0.5f);
    HiddenGroup(searching);
    auto& panel = searching.AddComponent<UIInternetSearchingPanel>();
    auto& circle =
        ui::MakeImage("SearchingCircle", searching.transform(), {0, 40}, {200, 200}, "icon_spinner");
    circle.raycastTarget = false;
    panel._searchingCircleImage = &circle;
    ui::MakeLabel("SearchingText", searching.transform(), {0, -130}, {600, 70}, "Searching...", 44);

    checker._uINoInternetPopup = &popup;
    checker._uIInternetSearchingPanel = &panel;
    return checker;
}

// --- menu tutorials

// The button a tutorial step waits for, by its object's name in the menu.
const char* TargetName(TutorialButtons button) {
    // These strings must equal the names given where the objects are built; renaming a button
    // there breaks its step without a compile error. There is no default label, so a compiler can
    // warn when a new enumerator has no case.
    switch (button) {
        case TutorialButtons::ModeSelectButtonPress:
            return "SodaButton";
        case TutorialButtons::SpinWheelButtonPress:
            return "SpinWheelButton";
        case TutorialButtons::SpinWheelStartButtonPress:
            return "FreeSpinButton";
        case TutorialButtons::SpinWheelClaimButtonPress:
            return "WinClaimButton";
        case TutorialButtons::SpinWheelCloseButtonPress:
            return "SpinWheelCloseButton";
        case TutorialButtons::DailyRewardButtonPress:
            return "DailyRewardButton";
        case TutorialButtons::DailyRewardGetButtonPress:
            return "DayClaimButton1";
        case TutorialButtons::DailyRewardClaimButtonPress:
            return "RewardTakeButton";
        case TutorialButtons::DailyRewardCloseButtonPress:
            return "DailyRewardExitButton";
        case TutorialButtons::OutfitPanelButtonPress:
            return "ShopButton";
        case TutorialButtons::HeadBandButtonPress:
            // Slot names count from 0, so BandSlot1 is the second band. ShapeSlot1 is likewise the
            // second shape.
            return "BandSlot1";
        case TutorialButtons::BuyButton:
            return "BandBuyButton";
        case TutorialButtons::EquipButton:
            return "BandEquipButton";
        case TutorialButtons::OutFitPanelBackButton:
            return "OutfitExitButton";
        case TutorialButtons::ShapeSelectionButtonPress:
            return "ShapeTab";
        case TutorialButtons::ShapeButtonPress:
            return "ShapeSlot1";
        case TutorialButtons::ShapeBuyButtonPress:
            return "ShapeBuyButton";
        case TutorialButtons::InsufficientCoinsButtonPress:
            return "InsufficientCoinsPanelVideoButton";
        case TutorialButtons::ShapeEquipButton:
            return "ShapeEquipButton";
    }
    return "";
}

// Names are resolved once, here, so each button a step points to must exist on the canvas before
// this call. Objects built later are not picked up.
UITutorialManager& BuildTutorials(Transform& canvas, const MenuData& data) {
    auto& root = ui::FullScreen("MenuTutorials", canvas);
    auto& manager = root.AddComponent<UITutorialManager>();
    // Tutorial by tutorial: finishing one starts the next on a later visit, so every one of them is shown.
    manager._showTutorialsByLevelWise = false;
    for (const MenuTutorial& tutorial : data.tutorials) {
        const std::string name = "Tutorial" + std::to_string(tutorial.number);
        auto& tutorialGo = ui::FullScreen(name, root.transform());
        auto& uiTutorial = tutorialGo.AddComponent<UITutorial>();
        uiTutorial._tutorialNo = tutorial.number;
        uiTutorial._dontShowThisTutorial = tutorial.dontShow;
        for (const MenuTutorialStep& step : tutorial.steps) {
            // Names combine both numbers: tutorial 2 with order 3 gives Tutorial2Step3 and
            // Tutorial2Hand3. Two steps with the same order in one tutorial would share a name.
            const std::string stepName = name + "Step" + std::to_string(step.order);
            auto& stepGo = GameObject::Create(stepName, &tutorialGo.transform());
            auto& pressStep = stepGo.AddComponent<UIButtonPressStep>();
            pressStep._order = step.order;
            pressStep._tutorialButtons = step.button;
            pressStep._stepShowDelayTime = step.showDelay;
            // Several targets are inactive at this moment, such as BandBuyButton, or lie on the
            // inactive shape page, so the lookup has to reach inactive objects as well.
            Transform* target = ui::FindDeep(canvas, TargetName(step.button));
            // The hand becomes a child of the button it points at, so it moves and disappears with
            // it. If no button is found, the hand goes to the centre of the tutorial's own layer
            // instead, and the step is still created.
            Transform& handParent = target ? *target : tutorialGo.transform();
            auto& hand =
                ui::MakeImage(name + "Hand" + std::to_string(step.order), handParent,
                              target ? Vector2{60, -70} : Vector2{0, 0}, {140, 140}, "tutorial_hand");
            // The hand overlaps the button, and the press the step waits for has to reach the
            // button beneath.
            hand.raycastTarget = false;
            hand.gameObject().SetActive(false);
            pressStep._hand = &hand.gameObject();
        }
    }
    return manager;
}

}  // namespace

// --- entry point

MenuShopsAndPrompts BuildMenuShopsAndPrompts(Transform& canvas, const MenuData& data) {
    // Needs the finished main menu on the canvas. The outfit view comes first because the
    // tutorials look for its buttons; the rate-us popup and the no-internet cover come last and so
    // lie above the tutorials.
    MenuShopsAndPrompts out;
    const OutfitParts outfit = BuildOutfitView(canvas, data);
    out.outfitPanel = outfit.panel;
    out.outfitView = outfit.view;
    out.shapes = outfit.shapes;
    out.bands = outfit.bands;
    out.views = {outfit.view, outfit.insufficientCoins, outfit.insufficientGems};
    // The menu's own balances, brought up to date when the outfit view closes.
    if (Transform* coins = ui::FindDeep(canvas, "CoinText"))
        out.outfitPanel->mainMenuCoins = coins->gameObject().GetComponent<Text>();
    // If the text is not found, the field keeps its initial value and building goes on; the coin
    // text above is treated the same way.
    if (Transform* gems = ui::FindDeep(canvas, "GemText"))
        out.outfitPanel->mainMenuGems = gems->gameObject().GetComponent<Text>();
    if (Transform* shop = ui::FindDeep(canvas, "ShopButton"))
        if (auto* button = shop->gameObject().GetComponent<Button>()) {
            // The local copy of the pointer is what the lambda captures. Capturing outfit by
            // reference would leave the click with a dead local once this function returns.
            View* view = outfit.view;
            button->onClick.AddPersistentListener(
                Action([view] { UIViewHandler::Show(view, true, true); }, view));
        }
    out.tutorials = &BuildTutorials(canvas, data);
    out.rateUs = &BuildRateUs(canvas, data);
    out.internetChecker = &BuildNoInternetCover(canvas);
    return out;
}

}  // namespace Scenes
