#pragma once
// The shape page of the outfit view: the prop shapes the child can turn into in a level. A shape is bought
// with coins or unlocked with two rewarded videos, then equipped; the levels read the equipped index
// ("playerSelection").
#include <string>
#include <vector>

#include "Scripts/Menu/ShopPage.h"

class ShapesSelection : public ShopPage {
  public:
    std::vector<platform::Ref<Price>> shapesPrice;            // slot i: its price and (same object) its image
    std::vector<platform::Ref<platform::GameObject>> shapes;  // preview i
    platform::Ref<platform::Text> coinText, priceText;
    platform::Ref<platform::Button> insufficientCoinsCloseBtn, unlockShapeWithAd, getCoinFree;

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
    void HighlightOnly(int index) { Highlight(index); }
    void ShowPreview(int index) override;

  protected:
    const std::vector<platform::Ref<Price>>& Slots() const override { return shapesPrice; }
    ShopStock::KeyOf PriceKey() const override;
    int EquippedIndex() const override;
    std::string_view EquippedKey() const override;
    bool Charge(std::int32_t price) override;
    void ShowBalance() override;
    void OnInsufficient() override;
    void ShowOwned() override { ShowPreview(selectedIndex); }
};
