#pragma once
// The head-band page of the outfit view: bands worn by the child, bought with gems or unlocked with two
// rewarded videos, then equipped; the levels read the equipped index ("headBands").
#include <string>
#include <vector>

#include "Scripts/Menu/ShopPage.h"

class BandSelection : public ShopPage {
  public:
    std::vector<platform::Ref<Price>> bandPrice;                 // slot i: its price and its image
    std::vector<platform::Ref<platform::GameObject>> headBands;  // band i on the preview character
    platform::Ref<platform::GameObject> character;
    platform::Ref<platform::Text> gemsTest;
    platform::Ref<platform::Button> insufficientGemsBtn, getGemsButton, unlockBandWithAd;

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

  protected:
    const std::vector<platform::Ref<Price>>& Slots() const override { return bandPrice; }
    ShopStock::KeyOf PriceKey() const override;
    int EquippedIndex() const override;
    std::string_view EquippedKey() const override;
    bool Charge(std::int32_t price) override;
    void ShowBalance() override;
    void OnInsufficient() override;
    void ShowPreview(int index) override { SetPreview(index, true); }
    void ShowOwned() override { ShowEquippedBand(); }

  private:
    void SetPreview(int index, bool active);
};
