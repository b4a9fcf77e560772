#include "Scripts/Menu/ShapesSelection.h"

#include "Scripts/AudioManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/Menu/ShopStock.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

using platform::Action;
using platform::PlayerPrefs;

void ShapesSelection::Start() {
    if (buyButton) buyButton->onClick.AddListener(Action(this, &ShapesSelection::BuyItem));
    if (EquipButton) EquipButton->onClick.AddListener(Action(this, &ShapesSelection::EquipButtonFunc));
    if (insufficientCoinsCloseBtn)
        insufficientCoinsCloseBtn->onClick.AddListener(
            Action(this, &ShapesSelection::insufficientCoinsClose));
    if (getCoinFree) getCoinFree->onClick.AddListener(Action(this, &ShapesSelection::GetCoinsWithVideoAd));
    if (unlockShapeWithAd)
        unlockShapeWithAd->onClick.AddListener(Action(this, &ShapesSelection::UnlockItemWithVideoAd));

    ShopStock::Seed(shapesPrice, &PrefKeys::price, PrefKeys::shape);
    selectedIndex = ShopStock::EquippedShape(SlotCount());
    HighlightOnly(selectedIndex);
    if (coinText) coinText->SetText(std::to_string(Currency::Coins()));
}

void ShapesSelection::SelectItem(int index) {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeButtonPress);
    if (!IsSlot(index)) {
        platform::Debug::LogWarning("ShapesSelection: no slot " + std::to_string(index));
        return;
    }
    const int price = ShopStock::StoredPrice(&PrefKeys::price, index);
    if (priceText && shapesPrice[static_cast<std::size_t>(index)])
        priceText->SetText(std::to_string(shapesPrice[static_cast<std::size_t>(index)]->price));
    if (index == ShopStock::EquippedShape(SlotCount())) {
        ShowOnly(true, false, false);
    } else if (price == 0) {
        ShowOnly(false, true, false);
    } else if (price > 0) {
        adIndex = 0;
        ShowAdCount();
        ShowOnly(false, false, true);
    }
    HideAllPreviews();
    HighlightOnly(index);
    ShowPreview(index);
    selectedIndex = index;
}

void ShapesSelection::BuyItem() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeBuyButtonPress);
    if (!IsSlot(selectedIndex)) return;
    const int price = ShopStock::StoredPrice(&PrefKeys::price, selectedIndex);
    if (price == 0) {
        ShowPreview(selectedIndex);
        return;
    }
    if (price < 0) return;
    if (!Currency::ChargeCoins(price)) {
        if (insufficientPanel) insufficientPanel->Show(0);
        HideAllPreviews();
        platform::Debug::Log("Insufficient Coins");
        return;
    }
    if (coinText) coinText->SetText(std::to_string(Currency::Coins()));
    Unlock(true);
}

void ShapesSelection::EquipButtonFunc() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeEquipButton);
    if (!IsSlot(selectedIndex)) return;
    // Only an owned shape can be worn.
    if (ShopStock::StoredPrice(&PrefKeys::price, selectedIndex) != 0) return;
    ShowOnly(true, false, false);
    HighlightOnly(selectedIndex);
    PlayerPrefs::SetInt(PrefKeys::playerSelection, selectedIndex);
}

void ShapesSelection::insufficientCoinsClose() {
    ShowPreview(selectedIndex);
}

void ShapesSelection::GetCoinsWithVideoAd() {
    RewardedVideoOffer::Offer("On_Insufficient_Coins", Action(this, &ShapesSelection::InsufficientCoin));
}

void ShapesSelection::InsufficientCoin() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::InsufficientCoinsButtonPress);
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
    if (!IsSlot(selectedIndex) || ShopStock::StoredPrice(&PrefKeys::price, selectedIndex) <= 0) return;
    ++adIndex;
    ShowAdCount();
    if (adIndex < videosToUnlock) return;
    Unlock(false);
    adIndex = 0;
}

void ShapesSelection::HideAllPreviews() {
    for (auto& preview : shapes)
        if (preview) preview->SetActive(false);
}

void ShapesSelection::HighlightOnly(int index) {
    for (int i = 0; i < SlotCount(); ++i) {
        auto& slot = shapesPrice[static_cast<std::size_t>(i)];
        if (!slot) continue;
        if (auto* image = slot->GetComponent<platform::Image>())
            image->sprite = i == index ? selected : notselected;
    }
}

void ShapesSelection::ShowPreview(int index) {
    if (index >= 0 && index < static_cast<int>(shapes.size()) && shapes[static_cast<std::size_t>(index)])
        shapes[static_cast<std::size_t>(index)]->SetActive(true);
}

void ShapesSelection::ShowOnly(bool equipped, bool equip, bool forSale) {
    if (EquippedButtton) EquippedButtton->SetActive(equipped);
    if (EquipButton) EquipButton->gameObject().SetActive(equip);
    if (buyButton) buyButton->gameObject().SetActive(forSale);
    if (adBuyButton) adBuyButton->SetActive(forSale);
}

void ShapesSelection::Unlock(bool withSound) {
    ShowPreview(selectedIndex);
    PlayerPrefs::SetInt(PrefKeys::price(selectedIndex), 0);
    ShowOnly(false, true, false);
    if (withSound)
        if (auto* audio = AudioManager::instance.get()) audio->HappySound();
}

void ShapesSelection::ShowAdCount() {
    if (adIndexText) adIndexText->SetText(std::to_string(adIndex) + "/" + std::to_string(videosToUnlock));
}
