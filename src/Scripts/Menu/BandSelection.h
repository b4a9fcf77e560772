#pragma once
// The head-band page of the outfit view: bands worn by the child, bought with gems or unlocked with two
// rewarded videos, then equipped; the levels read the equipped index ("headBands").
#include <string>
#include <vector>

#include "Scripts/Price.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class BandSelection : public platform::Behaviour {
  public:
    std::vector<platform::Ref<Price>> bandPrice;                 // slot i: its price and its image
    std::vector<platform::Ref<platform::GameObject>> headBands;  // band i on the preview character
    platform::Ref<platform::GameObject> character;
    int selectedIndex = 0;
    int adIndex = 0;  // videos watched towards unlocking the selected band; not saved
    platform::Ref<View> insufficientPanel;
    platform::Ref<platform::Text> gemsTest, adIndexText;
    platform::Ref<platform::Button> buyButton, EquipButton, insufficientGemsBtn, getGemsButton,
        unlockBandWithAd;
    platform::Ref<platform::GameObject> adBuyButton, EquippedButtton;
    std::string selected = "slot_selected", notselected = "slot_notselected";

    int videosToUnlock = 2;
    std::int32_t insufficientGemsGrant = 5;

    void Start() override;

    void SelectItem(int index);
    void BuyItem();
    void EquipButtonFunc();
    void IcCloseBtn();
    void GetGemsWithVideoAd();
    void InsufficientGems();
    void UnlockItemWithVideoAd();
    void UnlockBand();

    // The equipped band's preview on (the others as they are).
    void ShowEquippedBand();
    int SlotCount() const { return static_cast<int>(bandPrice.size()); }

  private:
    bool IsSlot(int index) const { return index >= 0 && index < SlotCount(); }
    void SetPreview(int index, bool active);
    void Highlight(int index);
    void ShowOnly(bool equipped, bool equip, bool forSale);
    void Unlock(bool withSound);
    void ShowAdCount();
};
