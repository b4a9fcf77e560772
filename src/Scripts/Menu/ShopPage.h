#pragma once
// What the band and shape pages of the outfit view share: the slot grid with its highlight, the selected
// slot, the buttons a slot's state calls for (equipped; owned, to equip; for sale, to buy or unlock with
// videos), buying with a balance, unlocking after enough rewarded videos, and equipping an owned item. A page
// names its stock (the price key of each slot and the key of the equipped index), its currency and its
// previews; the keys and the order of every step stay each page's own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Menu/ShopStock.h"
#include "Scripts/Price.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ShopPage : public platform::Behaviour {
  public:
    int selectedIndex = 0;
    int adIndex = 0;  // videos watched towards unlocking the selected slot; not saved
    platform::Ref<View> insufficientPanel;
    platform::Ref<platform::Text> adIndexText;
    platform::Ref<platform::Button> buyButton, EquipButton;
    platform::Ref<platform::GameObject> adBuyButton, EquippedButtton;
    std::string selected = "slot_selected", notselected = "slot_notselected";
    int videosToUnlock = 2;

    int SlotCount() const { return static_cast<int>(Slots().size()); }

  protected:
    // The page's stock and what it does at each step.
    virtual const std::vector<platform::Ref<Price>>& Slots() const = 0;
    virtual ShopStock::KeyOf PriceKey() const = 0;
    virtual int EquippedIndex() const = 0;
    virtual std::string_view EquippedKey() const = 0;
    virtual bool Charge(std::int32_t price) = 0;  // false: the balance does not cover it
    virtual void ShowBalance() = 0;
    virtual void OnInsufficient() = 0;  // after the insufficient panel opened
    virtual void ShowPreview(int index) = 0;
    virtual void ShowOwned() = 0;  // a buy pressed on an item already owned

    bool IsSlot(int index) const { return index >= 0 && index < SlotCount(); }
    int StoredPrice(int index) const { return ShopStock::StoredPrice(PriceKey(), index); }
    // Seeds the stock and selects the equipped item.
    void StartPage(std::string_view seededKey);
    // Shows the buttons for slot index's state (a slot for sale starts its video count again); false when
    // index names no slot (with one warning naming the page).
    bool ShowOffer(int index, std::string_view page);
    void Buy();
    // Equips the selected item if it is owned; false otherwise.
    bool Equip();
    // One more video towards the selected item; it unlocks after videosToUnlock of them.
    void CountVideo();

    void Highlight(int index);
    void ShowOnly(bool equipped, bool equip, bool forSale);
    void Unlock(bool withSound);
    void ShowAdCount();
};
