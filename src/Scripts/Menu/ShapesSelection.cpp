/*
 * Runs the shape page by giving ShopPage its coin-specific parts: the slots, the price keys, the
 * equipped index, the charge and the previews. Start connects the buttons, then StartPage seeds
 * the stock and selects the equipped shape. SelectItem sets selectedIndex, and buying, equipping
 * and unlocking all act on that slot. Both video buttons pass a callback to RewardedVideoOffer:
 * one grants coins, the other counts towards the unlock.
 */
#include "Scripts/Menu/ShapesSelection.h"

#include "Scripts/Menu/Currency.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Debug.h"

using platform::Action;

void ShapesSelection::Start() {
    if (buyButton) buyButton->onClick.AddListener(Action(this, &ShapesSelection::BuyItem));
    if (EquipButton) EquipButton->onClick.AddListener(Action(this, &ShapesSelection::EquipButtonFunc));
    if (insufficientCoinsCloseBtn)
        insufficientCoinsCloseBtn->onClick.AddListener(
            Action(this, &ShapesSelection::insufficientCoinsClose));
    if (getCoinFree) getCoinFree->onClick.AddListener(Action(this, &ShapesSelection::GetCoinsWithVideoAd));
    if (unlockShapeWithAd)
        unlockShapeWithAd->onClick.AddListener(Action(this, &ShapesSelection::UnlockItemWithVideoAd));
    // Marks the equipped slot and shows the balance, but brings up no preview and sets no offer
    // buttons; SelectItem does that.
    StartPage(PrefKeys::shape);
}

void ShapesSelection::SelectItem(int index) {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeButtonPress);
    // An index without a slot ends here, so the highlight, the preview and selectedIndex stay on
    // the previous shape.
    if (!ShowOffer(index, "ShapesSelection")) return;
    if (priceText && shapesPrice[static_cast<std::size_t>(index)])
        priceText->SetText(std::to_string(shapesPrice[static_cast<std::size_t>(index)]->price));
    // ShowPreview only switches one object on, so the others must be hidden first or two shapes
    // would show together.
    HideAllPreviews();
    Highlight(index);
    ShowPreview(index);
    selectedIndex = index;
}

void ShapesSelection::BuyItem() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeBuyButtonPress);
    Buy();
}

void ShapesSelection::EquipButtonFunc() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeEquipButton);
    // Equip refuses a shape that is not owned; the highlight is then left as it was.
    if (Equip()) Highlight(selectedIndex);
}

// Brings back the preview that OnInsufficient hid when the purchase failed.
void ShapesSelection::insufficientCoinsClose() {
    ShowPreview(selectedIndex);
}

void ShapesSelection::GetCoinsWithVideoAd() {
    RewardedVideoOffer::Offer("On_Insufficient_Coins", Action(this, &ShapesSelection::InsufficientCoin));
}

void ShapesSelection::InsufficientCoin() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::InsufficientCoinsButtonPress);
    // AddCoins returns the new balance, which goes straight into the label; with the default
    // grant, 120 coins become 620.
    const std::int32_t balance = Currency::AddCoins(insufficientCoinsGrant);
    if (coinText) coinText->SetText(std::to_string(balance));
    if (insufficientPanel) insufficientPanel->Hide(0);
    // The previews were hidden when the panel opened; the grant closes it, so bring them back.
    ShowPreview(selectedIndex);
}

void ShapesSelection::UnlockItemWithVideoAd() {
    RewardedVideoOffer::Offer("On_UNLOCK_SHAPE_ON_SHAPE_SELECTION",
                              Action(this, &ShapesSelection::UnlockShape));
}

void ShapesSelection::UnlockShape() {
    CountVideo();
}

void ShapesSelection::HideAllPreviews() {
    for (auto& preview : shapes)
        if (preview) preview->SetActive(false);
}

// Checks against shapes rather than the slot count, because the two lists are filled separately
// and may differ in length.
void ShapesSelection::ShowPreview(int index) {
    if (index >= 0 && index < static_cast<int>(shapes.size()) && shapes[static_cast<std::size_t>(index)])
        shapes[static_cast<std::size_t>(index)]->SetActive(true);
}

ShopStock::KeyOf ShapesSelection::PriceKey() const {
    return &PrefKeys::price;
}

// A stored index outside the slots reads as 0: with 5 slots, a stored 7 selects the first.
int ShapesSelection::EquippedIndex() const {
    return ShopStock::EquippedShape(SlotCount());
}

std::string_view ShapesSelection::EquippedKey() const {
    return PrefKeys::playerSelection;
}

bool ShapesSelection::Charge(std::int32_t price) {
    return Currency::ChargeCoins(price);
}

void ShapesSelection::ShowBalance() {
    if (coinText) coinText->SetText(std::to_string(Currency::Coins()));
}

void ShapesSelection::OnInsufficient() {
    HideAllPreviews();
    platform::Debug::Log("Insufficient Coins");
}
