#include "Scripts/Menu/BandSelection.h"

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

void BandSelection::Start() {
    if (buyButton) buyButton->onClick.AddListener(Action(this, &BandSelection::BuyItem));
    if (EquipButton) EquipButton->onClick.AddListener(Action(this, &BandSelection::EquipButtonFunc));
    if (insufficientGemsBtn)
        insufficientGemsBtn->onClick.AddListener(Action(this, &BandSelection::IcCloseBtn));
    if (getGemsButton) getGemsButton->onClick.AddListener(Action(this, &BandSelection::GetGemsWithVideoAd));
    if (unlockBandWithAd)
        unlockBandWithAd->onClick.AddListener(Action(this, &BandSelection::UnlockItemWithVideoAd));

    // Seeding only absent prices keeps a band the wheel made owned before the shop was ever opened.
    ShopStock::Seed(bandPrice, &PrefKeys::gem, PrefKeys::priceOnce);
    selectedIndex = ShopStock::EquippedBand(SlotCount());
    Highlight(selectedIndex);
    if (gemsTest) gemsTest->SetText(std::to_string(Currency::Gems()));
}

void BandSelection::SelectItem(int index) {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::HeadBandButtonPress);
    if (!IsSlot(index)) {
        platform::Debug::LogWarning("BandSelection: no slot " + std::to_string(index));
        return;
    }
    const int price = ShopStock::StoredPrice(&PrefKeys::gem, index);
    if (index == ShopStock::EquippedBand(SlotCount())) {
        ShowOnly(true, false, false);
    } else if (price == 0) {
        ShowOnly(false, true, false);
    } else if (price > 0) {
        adIndex = 0;
        ShowAdCount();
        ShowOnly(false, false, true);
    }
    SetPreview(selectedIndex, false);
    Highlight(index);
    SetPreview(index, true);
    selectedIndex = index;
}

void BandSelection::BuyItem() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::BuyButton);
    if (!IsSlot(selectedIndex)) return;
    const int price = ShopStock::StoredPrice(&PrefKeys::gem, selectedIndex);
    if (price == 0) {
        ShowEquippedBand();
        return;
    }
    if (price < 0) return;
    if (!Currency::ChargeGems(price)) {
        if (insufficientPanel) insufficientPanel->Show(0);
        if (character) character->SetActive(false);
        platform::Debug::Log("Insufficient GEms");
        return;
    }
    if (gemsTest) gemsTest->SetText(std::to_string(Currency::Gems()));
    Unlock(true);
}

void BandSelection::EquipButtonFunc() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::EquipButton);
    if (!IsSlot(selectedIndex) || ShopStock::StoredPrice(&PrefKeys::gem, selectedIndex) != 0) return;
    ShowOnly(true, false, false);
    PlayerPrefs::SetInt(PrefKeys::headBands, selectedIndex);
}

void BandSelection::IcCloseBtn() {
    if (character) character->SetActive(true);
    if (insufficientPanel) insufficientPanel->Hide(0);
}

void BandSelection::GetGemsWithVideoAd() {
    RewardedVideoOffer::Offer("On_Band_Selection_Insufficient_Gems",
                              Action(this, &BandSelection::InsufficientGems),
                              RewardedVideoLog::WithoutUnderscore);
}

void BandSelection::InsufficientGems() {
    const std::int32_t balance = Currency::AddGems(insufficientGemsGrant);
    if (gemsTest) gemsTest->SetText(std::to_string(balance));
    if (insufficientPanel) insufficientPanel->Hide(0);
    // The character was hidden when the panel opened; the grant closes it, so bring it back.
    if (character) character->SetActive(true);
}

void BandSelection::UnlockItemWithVideoAd() {
    RewardedVideoOffer::Offer("On_Unlock_Band_With_Ad", Action(this, &BandSelection::UnlockBand));
}

void BandSelection::UnlockBand() {
    if (!IsSlot(selectedIndex) || ShopStock::StoredPrice(&PrefKeys::gem, selectedIndex) <= 0) return;
    ++adIndex;
    ShowAdCount();
    if (adIndex < videosToUnlock) return;
    Unlock(false);
    adIndex = 0;
}

void BandSelection::ShowEquippedBand() {
    SetPreview(ShopStock::EquippedBand(SlotCount()), true);
}

void BandSelection::SetPreview(int index, bool active) {
    if (index >= 0 && index < static_cast<int>(headBands.size()) &&
        headBands[static_cast<std::size_t>(index)])
        headBands[static_cast<std::size_t>(index)]->SetActive(active);
}

void BandSelection::Highlight(int index) {
    for (int i = 0; i < SlotCount(); ++i) {
        auto& slot = bandPrice[static_cast<std::size_t>(i)];
        if (!slot) continue;
        if (auto* image = slot->GetComponent<platform::Image>())
            image->sprite = i == index ? selected : notselected;
    }
}

void BandSelection::ShowOnly(bool equipped, bool equip, bool forSale) {
    if (EquippedButtton) EquippedButtton->SetActive(equipped);
    if (EquipButton) EquipButton->gameObject().SetActive(equip);
    if (buyButton) buyButton->gameObject().SetActive(forSale);
    if (adBuyButton) adBuyButton->SetActive(forSale);
}

void BandSelection::Unlock(bool withSound) {
    SetPreview(selectedIndex, true);
    PlayerPrefs::SetInt(PrefKeys::gem(selectedIndex), 0);
    ShowOnly(false, true, false);
    if (withSound)
        if (auto* audio = AudioManager::instance.get()) audio->HappySound();
}

void BandSelection::ShowAdCount() {
    if (adIndexText) adIndexText->SetText(std::to_string(adIndex) + "/" + std::to_string(videosToUnlock));
}
