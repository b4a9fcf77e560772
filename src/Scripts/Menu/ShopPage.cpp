/*
 * Holds the steps the shop pages share, calling the page's virtual methods for stock, currency and
 * previews. The stored price decides a slot's state: 0 is owned, above 0 is for sale. ShowOffer
 * picks the buttons for that state, while Buy and CountVideo are two ways into Unlock, which
 * writes the 0. Owning and equipping are separate, so Equip is still needed after an unlock.
 */
#include "Scripts/Menu/ShopPage.h"

#include "Scripts/AudioManager.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

using platform::PlayerPrefs;

void ShopPage::StartPage(std::string_view seededKey) {
    ShopStock::Seed(Slots(), PriceKey(), seededKey);
    // Must follow the seeding and precede Highlight, which marks the slot chosen here.
    selectedIndex = EquippedIndex();
    Highlight(selectedIndex);
    ShowBalance();
}

bool ShopPage::ShowOffer(int index, std::string_view page) {
    if (!IsSlot(index)) {
        platform::Debug::LogWarning(std::string(page) + ": no slot " + std::to_string(index));
        return false;
    }
    const int price = StoredPrice(index);
    // Tested before the price, since an equipped item normally has price 0 too and would otherwise
    // be offered for equipping again.
    if (index == EquippedIndex()) {
        ShowOnly(true, false, false);
    } else if (price == 0) {
        ShowOnly(false, true, false);
    } else if (price > 0) {
        adIndex = 0;
        ShowAdCount();
        ShowOnly(false, false, true);
    }
    return true;
}

void ShopPage::Buy() {
    if (!IsSlot(selectedIndex)) return;
    const int price = StoredPrice(selectedIndex);
    if (price == 0) {
        ShowOwned();
        return;
    }
    // Ownership and negative prices are ruled out before Charge, so neither can touch the balance.
    if (price < 0) return;
    if (!Charge(price)) {
        if (insufficientPanel) insufficientPanel->Show(0);
        OnInsufficient();
        return;
    }
    ShowBalance();
    Unlock(true);
}

bool ShopPage::Equip() {
    // Only an owned item can be worn.
    if (!IsSlot(selectedIndex) || StoredPrice(selectedIndex) != 0) return false;
    ShowOnly(true, false, false);
    PlayerPrefs::SetInt(EquippedKey(), selectedIndex);
    return true;
}

void ShopPage::CountVideo() {
    // Checks ownership again, so a video reported after the item was unlocked counts for nothing.
    if (!IsSlot(selectedIndex) || StoredPrice(selectedIndex) <= 0) return;
    ++adIndex;
    ShowAdCount();
    // With videosToUnlock at 2, the first video shows 1/2 and returns; the second shows 2/2 and
    // unlocks without sound.
    if (adIndex < videosToUnlock) return;
    Unlock(false);
    adIndex = 0;
}

void ShopPage::Highlight(int index) {
    const auto& slots = Slots();
    for (int i = 0; i < SlotCount(); ++i) {
        const auto& slot = slots[static_cast<std::size_t>(i)];
        if (!slot) continue;
        if (auto* image = slot->GetComponent<platform::Image>())
            image->sprite = i == index ? selected : notselected;
    }
}

void ShopPage::ShowOnly(bool equipped, bool equip, bool forSale) {
    if (EquippedButtton) EquippedButtton->SetActive(equipped);
    if (EquipButton) EquipButton->gameObject().SetActive(equip);
    if (buyButton) buyButton->gameObject().SetActive(forSale);
    if (adBuyButton) adBuyButton->SetActive(forSale);
}

void ShopPage::Unlock(bool withSound) {
    ShowPreview(selectedIndex);
    PlayerPrefs::SetInt(PriceKey()(selectedIndex), 0);
    ShowOnly(false, true, false);
    if (withSound)
        if (auto* audio = AudioManager::instance.get()) audio->HappySound();
}

void ShopPage::ShowAdCount() {
    if (adIndexText) adIndexText->SetText(std::to_string(adIndex) + "/" + std::to_string(videosToUnlock));
}
