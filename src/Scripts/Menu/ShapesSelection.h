#pragma once
// The shape page of the outfit view: the prop shapes the child can turn into in a level. A shape is bought
// with coins or unlocked with two rewarded videos, then equipped; the levels read the equipped index
// ("playerSelection").
#include <string>
#include <vector>

#include "Scripts/Price.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ShapesSelection : public platform::Behaviour {
  public:
    std::vector<platform::Ref<Price>> shapesPrice;            // slot i: its price and (same object) its image
    std::vector<platform::Ref<platform::GameObject>> shapes;  // preview i
    int selectedIndex = 0;
    int adIndex = 0;  // videos watched towards unlocking the selected slot; not saved
    platform::Ref<View> insufficientPanel;
    platform::Ref<platform::Text> coinText, priceText, adIndexText;
    platform::Ref<platform::Button> buyButton, EquipButton, insufficientCoinsCloseBtn, unlockShapeWithAd,
        getCoinFree;
    platform::Ref<platform::GameObject> adBuyButton, EquippedButtton;
    std::string selected = "slot_selected", notselected = "slot_notselected";

    int videosToUnlock = 2;
    std::int32_t insufficientCoinsGrant = 500;

    void Start() override;

    void SelectItem(int index);
    void BuyItem();
    void EquipButtonFunc();
    void insufficientCoinsClose();
    void GetCoinsWithVideoAd();
    void InsufficientCoin();
    void UnlockItemWithVideoAd();
    void UnlockShape();

    // Every preview hidden; the page's slot images reset to notselected.
    void HideAllPreviews();
    void HighlightOnly(int index);
    void ShowPreview(int index);
    int SlotCount() const { return static_cast<int>(shapesPrice.size()); }

  private:
    bool IsSlot(int index) const { return index >= 0 && index < SlotCount(); }
    void ShowOnly(bool equipped, bool equip, bool forSale);
    void Unlock(bool withSound);
    void ShowAdCount();
};
