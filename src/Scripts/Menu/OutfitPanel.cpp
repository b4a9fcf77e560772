/*
 * Runs the outfit view: it switches between the band and shape pages, shows the matching preview
 * and displays the balances. While enabled it listens to the view and its buttons; showing the
 * view brings up the character and fresh balances, and hiding it copies the balances to the main
 * menu's labels. The amounts live in Currency and the labels only mirror them, so each change must
 * be followed by a refresh.
 */
#include "Scripts/Menu/OutfitPanel.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/Menu/ShopStock.h"
#include "Scripts/RewardedVideoOffer.h"
#include "Scripts/RunTimeDataSet.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/GameObject.h"

using platform::Action;

// Each listener added here needs its counterpart in OnDisable, or disabling and enabling the panel
// again would register it twice.
void OutfitPanel::OnEnable() {
    if (outfitPanelView) {
        outfitPanelView->onShow.AddListener(Action(this, &OutfitPanel::CharacterEnable));
        outfitPanelView->onShow.AddListener(Action(this, &OutfitPanel::UpdateCoinAndGems));
        outfitPanelView->onHide.AddListener(Action(this, &OutfitPanel::MainMenuCurrencyUpdate));
    }
    if (exitButton) exitButton->onClick.AddListener(Action(this, &OutfitPanel::ExitOutFitPanel));
    if (headBandSelectionBtn)
        headBandSelectionBtn->onClick.AddListener(Action(this, &OutfitPanel::HeadSelection));
    if (shapeSelectionButton)
        shapeSelectionButton->onClick.AddListener(Action(this, &OutfitPanel::PlayerSelection));
}

void OutfitPanel::OnDisable() {
    if (outfitPanelView) {
        outfitPanelView->onShow.RemoveListener(Action(this, &OutfitPanel::CharacterEnable));
        outfitPanelView->onShow.RemoveListener(Action(this, &OutfitPanel::UpdateCoinAndGems));
        outfitPanelView->onHide.RemoveListener(Action(this, &OutfitPanel::MainMenuCurrencyUpdate));
    }
    if (exitButton) exitButton->onClick.RemoveListener(Action(this, &OutfitPanel::ExitOutFitPanel));
    if (headBandSelectionBtn)
        headBandSelectionBtn->onClick.RemoveListener(Action(this, &OutfitPanel::HeadSelection));
    if (shapeSelectionButton)
        shapeSelectionButton->onClick.RemoveListener(Action(this, &OutfitPanel::PlayerSelection));
}

// Fills the band and the balances once without waiting for the view's first onShow.
void OutfitPanel::Start() {
    if (bandSelection) bandSelection->ShowEquippedBand();
    UpdateCoinAndGems();
}

void OutfitPanel::CharacterEnable() {
    if (character) character->SetActive(true);
}

void OutfitPanel::CharacterDisable() {
    if (character) character->SetActive(false);
}

// The band page previews on the character itself, so the character comes on and the shape previews
// go off.
void OutfitPanel::HeadSelection() {
    if (headBandimg) headBandimg->sprite = selected;
    if (shapeSelectionimg) shapeSelectionimg->sprite = unSelected;
    CharacterEnable();
    if (bandSelection) bandSelection->ShowEquippedBand();
    if (shapesSelection) shapesSelection->HideAllPreviews();
    if (headSelectionMenu) headSelectionMenu->SetActive(true);
    if (playerselectionMenu) playerselectionMenu->SetActive(false);
}

void OutfitPanel::PlayerSelection() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::ShapeSelectionButtonPress);
    if (shapeSelectionimg) shapeSelectionimg->sprite = selected;
    if (headBandimg) headBandimg->sprite = unSelected;
    // Hiding comes before ShowPreview, so it cannot switch off the preview that is shown next.
    HideCharacters();
    if (shapesSelection) {
        // One lookup feeds both calls, so the previewed shape and the highlighted slot agree.
        const int equipped = ShopStock::EquippedShape(shapesSelection->SlotCount());
        shapesSelection->ShowPreview(equipped);
        shapesSelection->HighlightOnly(equipped);
    }
    if (headSelectionMenu) headSelectionMenu->SetActive(false);
    if (playerselectionMenu) playerselectionMenu->SetActive(true);
}

void OutfitPanel::ExitOutFitPanel() {
    UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons::OutFitPanelBackButton);
    if (RunTimeDataSet::Instance()->Show_Ads_On_Main_Menu) HybridAdManager::Instance()->ShowInterstitial();
    if (outfitPanelView) outfitPanelView->Hide(0);
    // The preview objects are switched off separately from the view; CharacterEnable brings the
    // character back on the next onShow.
    HideCharacters();
}

void OutfitPanel::WatchVideoAd() {
    // Nothing is added here: the coins come only when the offer calls GetFreeCoins.
    RewardedVideoOffer::Offer("On_Free_Coins_from_Outfit_Panel", Action(this, &OutfitPanel::GetFreeCoins),
                              RewardedVideoLog::None);
}

void OutfitPanel::WatchVideoAdForGems() {
    RewardedVideoOffer::Offer("On_Free_Gems_from_Outfit_Panel", Action(this, &OutfitPanel::GetFreeGems),
                              RewardedVideoLog::None);
}

void OutfitPanel::GetFreeCoins() {
    // The balance changes before the refresh at the end, so the label shows the new total.
    Currency::AddCoins(freeCoins);
    if (coinParticleImage) coinParticleImage->Play();
    UpdateCoinAndGems();
}

void OutfitPanel::GetFreeGems() {
    Currency::AddGems(freeGems);
    if (gemParticleImage) gemParticleImage->Play();
    UpdateCoinAndGems();
}

void OutfitPanel::UpdateCoinAndGems() {
    if (coinText) coinText->SetText(std::to_string(Currency::Coins()));
    if (gemsText) gemsText->SetText(std::to_string(Currency::Gems()));
}

// Called on the view's onHide, so the menu's labels catch up with what was earned or spent inside.
void OutfitPanel::MainMenuCurrencyUpdate() {
    if (mainMenuCoins) mainMenuCoins->SetText(std::to_string(Currency::Coins()));
    if (mainMenuGems) mainMenuGems->SetText(std::to_string(Currency::Gems()));
}

void OutfitPanel::HideCharacters() {
    if (character) character->SetActive(false);
    for (auto& object : characterArray)
        if (object) object->SetActive(false);
}
