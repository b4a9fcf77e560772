/*
 * Buttons bound in Start lead into the shared purchase flow of ShopPage, which gets the price key,
 * the gem charge, the balance label and the preview through the overrides here. Video rewards
 * arrive later, as callbacks handed to RewardedVideoOffer, so gems are granted in InsufficientGems
 * and a video is counted in UnlockBand, not in the click handlers. OnInsufficient hides the
 * character, and both ways out of that panel must show it again.
 */
#include "Scripts/Menu/BandSelection.h"

#include "Scripts/Menu/Currency.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Debug.h"

using platform::Action;

void BandSelection::Start() {
    if (buyButton) buyButton->onClick.AddListener(Action(this, &BandSelection::BuyItem));
    if (EquipButton) EquipButton->onClick.AddListener(Action(this, &BandSelection::EquipButtonFunc));
    if (insufficientGemsBtn)
        insufficientGemsBtn->onClick.AddListener(Action(this, &BandSelection::IcCloseBtn));
    if (getGemsButton) getGemsButton->onClick.AddListener(Action(this, &BandSelection::GetGemsWithVideoAd));
    if (unlockBandWithAd)
        unlockBandWithAd->onClick.AddListener(Action(this, &BandSelection::UnlockItemWithVideoAd));
    // Seeding only absent prices keeps a band the wheel made owned before the shop was ever opened.
    StartPage(PrefKeys::priceOnce);
}

void BandSelection::SelectItem(int index) {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::HeadBandButtonPress);
    if (!ShowOffer(index, "BandSelection")) return;
    // The old preview goes off before the new one comes on, so picking the selected band again
    // leaves it visible; the other order would hide it.
    SetPreview(selectedIndex, false);
    Highlight(index);
    SetPreview(index, true);
    selectedIndex = index;
}

void BandSelection::BuyItem() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::BuyButton);
    Buy();
}

void BandSelection::EquipButtonFunc() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::EquipButton);
    Equip();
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
    // AddGems returns the balance it stored, so the label matches the saved value even when the
    // sum saturates: 3 gems and the default grant of 5 show 8.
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
    CountVideo();
}

void BandSelection::ShowEquippedBand() {
    SetPreview(ShopStock::EquippedBand(SlotCount()), true);
}

ShopStock::KeyOf BandSelection::PriceKey() const {
    return &PrefKeys::gem;
}

int BandSelection::EquippedIndex() const {
    return ShopStock::EquippedBand(SlotCount());
}

std::string_view BandSelection::EquippedKey() const {
    return PrefKeys::headBands;
}

bool BandSelection::Charge(std::int32_t price) {
    return Currency::ChargeGems(price);
}

void BandSelection::ShowBalance() {
    if (gemsTest) gemsTest->SetText(std::to_string(Currency::Gems()));
}

void BandSelection::OnInsufficient() {
    if (character) character->SetActive(false);
    platform::Debug::Log("Insufficient GEms");
}

// A negative index, one past the end or an empty slot does nothing, so ShowEquippedBand and
// SelectItem can pass their index on without checking it first.
void BandSelection::SetPreview(int index, bool active) {
    if (index >= 0 && index < static_cast<int>(headBands.size()) &&
        headBands[static_cast<std::size_t>(index)])
        headBands[static_cast<std::size_t>(index)]->SetActive(active);
}
