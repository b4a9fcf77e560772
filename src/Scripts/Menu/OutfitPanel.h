/*
 * Declares the panel's state, nearly all of it references that are set from outside. Each may be
 * left empty, because the methods test a reference before using it and skip that part of the work.
 */
#pragma once
// The outfit view's controller: two pages (head bands, shapes), the preview character wearing the equipped
// band, the balances, and free coins and gems for rewarded videos.
#include <string>
#include <vector>

#include "Scripts/Menu/BandSelection.h"
#include "Scripts/Menu/ShapesSelection.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

class OutfitPanel : public platform::Behaviour {
  public:
    platform::Ref<View> outfitPanelView;
    platform::Ref<platform::GameObject> character;
    platform::Ref<platform::Button> exitButton, shapeSelectionButton, headBandSelectionBtn;
    platform::Ref<platform::Image> shapeSelectionimg, headBandimg;
    // Sprite names for the open page's tab and the other one; HeadSelection and PlayerSelection
    // swap them.
    std::string selected = "tab_selected", unSelected = "tab_unselected";
    platform::Ref<ShapesSelection> shapesSelection;
    platform::Ref<BandSelection> bandSelection;
    platform::Ref<platform::GameObject> headSelectionMenu, playerselectionMenu;
    // Switched off together with character by HideCharacters; empty entries are skipped.
    std::vector<platform::Ref<platform::GameObject>> characterArray;
    // The first two belong to this view; the mainMenu pair is written only by
    // MainMenuCurrencyUpdate.
    platform::Ref<platform::Text> coinText, gemsText, mainMenuCoins, mainMenuGems;
    platform::Ref<platform::UIParticle> coinParticleImage, gemParticleImage;

    // Amounts for one rewarded video each, with the same defaults as in MenuData.
    std::int32_t freeCoins = 100;
    std::int32_t freeGems = 5;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void CharacterEnable();
    void CharacterDisable();
    void HeadSelection();
    void PlayerSelection();
    void ExitOutFitPanel();
    void WatchVideoAd();
    void WatchVideoAdForGems();
    void GetFreeCoins();
    void GetFreeGems();
    void UpdateCoinAndGems();
    void MainMenuCurrencyUpdate();

  private:
    void HideCharacters();
};
