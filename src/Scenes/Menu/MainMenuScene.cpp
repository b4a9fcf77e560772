/*
 * Assembles the whole main menu scene in code: sounds, view handler, canvas, menu controller and
 * then the views. Settings flow from one loaded MenuData into the controller and the view
 * builders. The builders share a Built record, in which earlier ones leave widgets for later ones
 * and collect their views. The order of the calls therefore matters, and the finished view list
 * goes to the handler last.
 */
#include "Scenes/Menu/MainMenuScene.h"

#include "Scenes/Menu/MainMenuViews.h"
#include "Scenes/Menu/MenuShopsAndPrompts.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Menu/MainMenu.h"
#include "Scripts/Menu/MenuData.h"
#include "Scripts/Menu/UIRateusPopup.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Scenes {

namespace {

// Clips are generated in code, not read from files. The open and close sweeps differ only in their
// last two numbers being swapped, so change them as a pair.
void BuildAudio() {
    using platform::AudioClip;
    auto& go = platform::GameObject::Create("AudioManager");
    // Added ahead of AudioManager, so the source is already on the object when the manager
    // arrives.
    go.AddComponent<platform::AudioSource>();
    auto& audio = go.AddComponent<AudioManager>();
    audio.buttonClick = AudioClip::Click("buttonClick");
    audio.panelOpen = AudioClip::Sweep("panelOpen", 0.12f, 500, 900);
    audio.panelClose = AudioClip::Sweep("panelClose", 0.12f, 900, 500);
    audio.rewardPointer = AudioClip::Sweep("rewardPointer", 0.4f, 300, 1200);
    audio.happy = AudioClip::Chime("happy", 1046.5f, 0.5f);
    audio.collectingSound = AudioClip::Chime("collectingSound", 1318.5f, 0.25f);
}

}  // namespace

// data lives only as long as this call. Anything a button needs later must be copied into its
// listener or into a component.
void BuildMainMenu() {
    const MenuData data = MenuData::Load();
    BuildAudio();

    // First, so its first frame (every view hidden, the menu shown) comes before any view a controller opens.
    auto& handler = platform::GameObject::Create("UIViewHandler").AddComponent<UIViewHandler>();

    auto& canvasGo = platform::GameObject::Create("MainMenuCanvas");
    auto& canvas = canvasGo.AddComponent<platform::Canvas>();
    // The builders' positions are offsets within this 1920 by 1080 frame. On a 2400 by 1080
    // screen, matching height gives a scale of 1 and leaves 240 spare units on each side.
    canvas.referenceResolution = {1920, 1080};
    // Landscape phones are 16:9 or wider: keeping the reference height never cuts the sides off.
    canvas.matchWidthOrHeight = 1.0f;

    auto& menuGo = platform::GameObject::Create("MainMenu");
    auto& menu = menuGo.AddComponent<MainMenu>();
    menu.startingCoins = data.startingBalances.coins;
    menu.startingGems = data.startingBalances.gems;
    menu.sodaLevels = data.soda.levels;
    menu.parkourLevels = data.parkour.levels;
    menu.beachLevels = data.beach.levels;
    menu.valentineLevels = data.valentine.levels;
    menu.freeCoins = data.freeCoins;
    menu.freeGems = data.freeGems;
    menu.modeStartDelay = data.modeStartDelay;

    MainMenuParts::Built built;
    // Must come before the first builder, because the builders reach the controller through this
    // pointer without checking it.
    built.menu = &menu;
    auto& root = canvasGo.transform();
    MainMenuParts::BuildMainView(root, data, built);
    MainMenuParts::BuildDailyRewardView(root, data, built);
    MainMenuParts::BuildSpinWheelView(root, data, built);
    MainMenuParts::BuildSmallViews(root, data, built);
    // The shops and prompts come last: their tutorial hands sit on the buttons built above.
    const MenuShopsAndPrompts shops = BuildMenuShopsAndPrompts(root, data);
    menu.ShopPanel = shops.outfitView;
    menu._uIRateusPopup = shops.rateUs;
    menu._uITutorialManager = shops.tutorials;
    built.views.insert(built.views.end(), shops.views.begin(), shops.views.end());

    // Done last: built is a local and its list is complete only now, after the shop views were
    // appended. A view added to built after this would never reach the handler.
    handler.firstView = menu.mainMenu;
    handler.allViews = built.views;
}

}  // namespace Scenes
