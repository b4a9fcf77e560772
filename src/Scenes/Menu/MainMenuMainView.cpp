// The menu's own view: the top bar (profile, balances with their "+" buttons, settings, exit), the four mode
// cards (soda always open, the others behind their video locks) and the side buttons (daily reward, spin
// wheel, shop, cross-promotion, remove ads, coming soon).
#include "Scenes/Menu/MainMenuViews.h"
#include "Scenes/Menu/MenuWidgets.h"
#include "Scripts/Menu/GemsCurrencyBar.h"
#include "Scripts/Menu/LevelUnlocked.h"
#include "Scripts/Menu/MainMenu.h"
#include "Scripts/Menu/UICurrencyBar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIParticle.h"

namespace Scenes::MainMenuParts {

using namespace Scenes::MenuWidgets;
using platform::Action;
using platform::Vector2;

namespace {

// What MakeCard hands back for BuildMainView to wire up. The pointers own nothing; they refer to
// widgets that belong to the card.
struct Card {
    platform::Text* progress = nullptr;
    platform::Text* wins = nullptr;
    platform::Text* losses = nullptr;
    platform::Button* play = nullptr;
};

// Every card is the same panel; the mode's own picture (art) sits between its progress and its counts.
Card MakeCard(platform::Transform& parent, const std::string& name, const std::string& title, float x,
              std::string_view art) {
    // The name prefixes every child, so "Soda" gives "SodaCard", "SodaTitle" and "SodaButton",
    // which keeps object names distinct between cards. Cards are 400 wide and the callers place
    // them 460 apart, leaving gaps of 60; the outer ones end at 690 + 200 = 890, inside the 960 of
    // half the reference width.
    auto& card = MakeImage(parent, name + "Card", "panel_card", {x, -20}, {400, 560});
    auto& t = card.transform();
    MakeLabel(t, name + "Title", title, {0, 220}, {360, 70}, 44);
    // Decoration should not catch taps, so its raycast target is off, as for the other icons in
    // this view.
    MakeImage(t, name + "Art", art, {0, 20}, {190, 190}).raycastTarget = false;
    Card out;
    out.progress = &MakeLabel(t, name + "LevelText", "", {0, 150}, {300, 60}, 40);
    out.wins = &MakeLabel(t, name + "WinText", "", {-90, -110}, {170, 50}, 30);
    out.losses = &MakeLabel(t, name + "LoseText", "", {90, -110}, {170, 50}, 30);
    // The button leaves here without a listener, because the action differs by mode: soda starts
    // its scene directly, while the other three go through LevelUnlocked.
    out.play = &MakeButton(t, name + "Button", "Play", {0, -200}, {300, 100}, "button_play");
    return out;
}

// A locked mode's overlay sits on its button, so a tap on the lock still reaches the button. It reads, left
// to right: a padlock, a video icon and the videos watched of those needed ("1/4"). The count written on
// the first frame and the one written after each video share one spot and always read the same.
platform::GameObject& MakeLock(platform::Button& button, const std::string& name, platform::Text*& price,
                               platform::Text*& afterAd) {
    // Same size and centre as the 300 by 100 Play button, with an opaque tint, so the lock hides
    // the "Play" caption until the panel is switched off.
    auto& lock = MakeImage(button.transform(), name + "LockedPanel", "button", {0, 0}, {300, 100});
    lock.color = platform::Color(0.24f, 0.27f, 0.38f, 1.0f);
    MakeImage(lock.transform(), name + "LockIcon", "icon_lock", {-100, 4}, {64, 64}).raycastTarget = false;
    MakeImage(lock.transform(), name + "VideoIcon", "icon_video", {-22, 4}, {52, 52}).raycastTarget = false;
    // Both labels are written back through the caller's pointers and replace what those held
    // before.
    price = &MakeLabel(lock.transform(), name + "Price", "", {72, 4}, {130, 70}, 40);
    afterAd = &MakeLabel(lock.transform(), name + "AdIndexText", "", {72, 4}, {130, 70}, 40);
    return lock.gameObject();
}

}  // namespace

// Has to be the first of the view builders. It fills in built.unlocks, built.dailyRewardButton and
// the menu's labels and effects, which the later builders read, and it needs built.menu to be set
// already.
void BuildMainView(platform::Transform& canvas, const MenuData& data, Built& built) {
    View& view = MakeView(canvas, "MainMenuView", "menu_bg");
    auto& root = view.transform();
    MainMenu& menu = *built.menu;
    menu.mainMenu = &view;
    built.views.emplace_back(&view);

    // Top bar.
    auto& profile = MakeButton(root, "ProfileButton", "", {-760, 470}, {340, 90}, "button_profile");
    profile.onClick.AddPersistentListener(Action(&menu, &MainMenu::ShowProfilePanel));
    MakeImage(profile.transform(), "ProfileIcon", "icon_avatar", {-125, 0}, {70, 70}).raycastTarget = false;
    // BuildSmallViews looks this label up by the name "ProfileName" to give it to UserProfile.
    // Renaming it here alone would leave the profile without its label and raise no error.
    MakeLabel(profile.transform(), "ProfileName", "", {30, 0}, {260, 70}, 32);

    auto& coinBar = MakeImage(root, "CoinBar", "bar_coin", {-180, 470}, {320, 84});
    MakeImage(coinBar.transform(), "CoinIcon", "icon_coin", {-145, 0}, {80, 80}).raycastTarget = false;
    // One label serves the menu, the currency bar component and, later, the daily reward view. It
    // has to exist before the bar component copies the pointer two lines down.
    menu.CoinText = &MakeLabel(coinBar.transform(), "CoinText", "0", {10, 0}, {220, 70}, 38);
    auto& coins = coinBar.gameObject().AddComponent<UICurrencyBar>();
    coins.CoinText = menu.CoinText;
    coins.coinBar = &coinBar;
    menu.coinBar = &coins;
    auto& plusCoins = MakeButton(root, "FreeCoinsButton", "+", {10, 470}, {80, 80}, "button_plus");
    plusCoins.onClick.AddPersistentListener(Action(&menu, &MainMenu::WatchVideoAd));

    auto& gemBar = MakeImage(root, "GemBar", "bar_gem", {230, 470}, {280, 84});
    MakeImage(gemBar.transform(), "GemIcon", "icon_gem", {-125, 0}, {80, 80}).raycastTarget = false;
    menu.gemText = &MakeLabel(gemBar.transform(), "GemText", "0", {10, 0}, {200, 70}, 38);
    auto& gemsBar = gemBar.gameObject().AddComponent<GemsCurrencyBar>();
    gemsBar.gemsText = menu.gemText;
    gemsBar.gemBar = &gemBar;
    menu.gemBar = &gemsBar;
    auto& plusGems = MakeButton(root, "FreeGemsButton", "+", {400, 470}, {80, 80}, "button_plus");
    plusGems.onClick.AddPersistentListener(Action(&menu, &MainMenu::WatchVideoAdForGems));

    auto& settings = MakeButton(root, "SettingsButton", "", {770, 470}, {90, 90}, "button_settings");
    settings.onClick.AddPersistentListener(Action(&menu, &MainMenu::ShowSettingPanel));
    auto& exit = MakeButton(root, "ExitButton", "", {880, 470}, {90, 90}, "button_exit");
    exit.onClick.AddPersistentListener(Action(&menu, &MainMenu::ShowExitPanel));

    // Flying coins and gems fly to their bars.
    auto& coinFx = Node(root, "CoinsParticleImage", {0, 0}, {100, 100}).AddComponent<platform::UIParticle>();
    // The attractor is the bar's own rectangle, so the bar must be built first, and moving the bar
    // moves the target of the flying coins with it.
    coinFx.attractor = &platform::RectTransform::Of(coinBar.gameObject());
    menu.coinsParticleImage = &coinFx;
    auto& gemFx = Node(root, "GemsParticle", {0, 0}, {100, 100}).AddComponent<platform::UIParticle>();
    gemFx.attractor = &platform::RectTransform::Of(gemBar.gameObject());
    menu.gemsParticle = &gemFx;

    // Mode cards: key 1 soda, 2 beach, 3 parkour, 4 valentine in the win and loss counts.
    Card soda = MakeCard(root, "Soda", "Soda Collection", -690, "icon_soda_can");
    // The cards stand in the order soda, parkour, beach, valentine, which differs from the order
    // of the win and loss keys. Assign the texts by card, not by position.
    Card parkour = MakeCard(root, "Parkour", "Parkour", -230, "icon_jump");
    Card beach = MakeCard(root, "Beach", "Beach", 230, "circle_yellow");  // the beach's sun
    Card valentine = MakeCard(root, "Valentine", "Valentine", 690, "icon_heart");
    menu.sodaLevelText = soda.progress;
    menu.parkourLevelText = parkour.progress;
    menu.beachLevelText = beach.progress;
    menu.valentineLevelText = valentine.progress;
    menu.lvl1Win = soda.wins;
    menu.lvl1Fail = soda.losses;
    // Number 2 is the beach here and 3 is parkour, following the count keys. LevelUnlocked below
    // numbers them the other way round, so the two sets of numbers must not be matched up.
    menu.lvl2Win = beach.wins;
    menu.lvl2Fail = beach.losses;
    menu.lvl3Win = parkour.wins;
    menu.lvl3Fail = parkour.losses;
    menu.lvl4Win = valentine.wins;
    menu.lvl4Fail = valentine.losses;
    // The listener needs its own copy of the scene name: data is a local of BuildMainMenu and is
    // gone by the time a player taps. The menu is captured by reference and so has to outlive the
    // button's listeners.
    const std::string sodaScene = data.soda.scene;
    soda.play->onClick.AddPersistentListener(Action([&menu, sodaScene] { menu.Play(sodaScene); }, &menu));

    // Handles the three lockable modes. It is published through built because its loading panel
    // does not exist yet; BuildSmallViews sets that later.
    auto& unlocks = root.gameObject().AddComponent<LevelUnlocked>();
    built.unlocks = &unlocks;
    // In this component 2 is parkour, 3 is beach and 4 is valentine. The ad totals, scenes, lock
    // panels, price labels and button listeners below all keep to that numbering, and changing one
    // group alone would unlock or start the wrong mode.
    unlocks.totalAdsToWatch2 = data.parkour.adsToUnlock;
    unlocks.totalAdsToWatch3 = data.beach.adsToUnlock;
    unlocks.totalAdsToWatch4 = data.valentine.adsToUnlock;
    unlocks.level2Scene = data.parkour.scene;
    unlocks.level3Scene = data.beach.scene;
    unlocks.level4Scene = data.valentine.scene;
    // The same setting that BuildMainMenu gives the menu as modeStartDelay, so soda and the
    // lockable modes work from one value.
    unlocks.sceneDelay = data.modeStartDelay;
    unlocks.insufficientGemsGrant = data.insufficientGemsGrant;
    // Reused as output for all three MakeLock calls. Each pair must be stored before the next call
    // overwrites it, or two modes would end up sharing one lock's labels.
    platform::Text* price = nullptr;
    platform::Text* afterAd = nullptr;
    unlocks.level2LockedPanel = &MakeLock(*parkour.play, "Level2", price, afterAd);
    unlocks.level2Price = price;
    unlocks.adIndexText2 = afterAd;
    unlocks.level3LockedPanel = &MakeLock(*beach.play, "Level3", price, afterAd);
    unlocks.level3Price = price;
    unlocks.adIndexText3 = afterAd;
    unlocks.level4LockedPanel = &MakeLock(*valentine.play, "Level4", price, afterAd);
    unlocks.level4Price = price;
    unlocks.adIndexText4 = afterAd;
    // A locked and an unlocked mode use the same button and the same listener, so telling the two
    // states apart is left to LevelUnlocked.
    parkour.play->onClick.AddPersistentListener(
        Action(&unlocks, &LevelUnlocked::UnlockItemWithVideoAdLevel2));
    beach.play->onClick.AddPersistentListener(Action(&unlocks, &LevelUnlocked::UnlockItemWithVideoAdLevel3));
    valentine.play->onClick.AddPersistentListener(
        Action(&unlocks, &LevelUnlocked::UnlockItemWithVideoAdLevel4));
    auto& unlockFx =
        Node(root, "LevelUnlockParticle", {0, 0}, {200, 200}).AddComponent<platform::UIParticle>();
    unlocks.levelUnlockParticle = &unlockFx;

    // Side buttons along the bottom.
    auto& daily = MakeButton(root, "DailyRewardButton", "Daily", {-760, -410}, {200, 120}, "button_daily");
    auto& spin = MakeButton(root, "SpinWheelButton", "Spin", {-530, -410}, {200, 120}, "button_spin");
    auto& shop = MakeButton(root, "ShopButton", "Shop", {-300, -410}, {200, 120}, "button_shop");
    // Only the pointer is stored; unlike the shop button, this one gets no listener in this
    // function.
    menu.spinWheelBtn = &spin;
    menu.ShopButton = &shop;
    // Copied for the same reason as the soda scene name: the listener outlives data.
    const std::string link = data.crossPromotionLink;
    auto& promo =
        MakeButton(root, "CrossPromotionButton", "More Games", {300, -410}, {240, 120}, "button_promo");
    promo.onClick.AddPersistentListener(Action([&menu, link] { menu.OpenLink(link); }, &menu));
    auto& noAds = MakeButton(root, "RemoveAdsButton", "No Ads", {540, -410}, {200, 120}, "button_noads");
    // The menu gets the game objects rather than the buttons, so each remove-ads button can be
    // switched on or off as a whole. There are two: one in the bottom row and a small one under
    // the top bar.
    menu.removeAds = &noAds.gameObject();
    auto& noAdsSmall =
        MakeButton(root, "RemoveAdsButton1", "No Ads", {880, 360}, {90, 90}, "button_noads_small");
    menu.removeAds1 = &noAdsSmall.gameObject();
    auto& soon = MakeButton(root, "ComingSoonButton", "Soon", {780, -410}, {200, 120}, "button_soon");
    soon.onClick.AddPersistentListener(Action(&menu, &MainMenu::ComingSoon));
    auto& soonNote = MakeImage(root, "ComingSoon", "note_coming_soon", {780, -280}, {320, 90});
    MakeLabel(soonNote.transform(), "ComingSoonText", "Coming soon!", {0, 0}, {300, 80}, 34);
    // The note starts hidden. It spans y from -325 to -235 and the valentine card reaches down to
    // -300, so they overlap, and the note relies on being created after the card to be drawn over
    // it.
    soonNote.gameObject().SetActive(false);
    menu.comingSoon = &soonNote.gameObject();
    // No store is wired in: the remove-ads buttons only say it is coming.
    noAds.onClick.AddPersistentListener(Action(&menu, &MainMenu::ComingSoon));
    noAdsSmall.onClick.AddPersistentListener(Action(&menu, &MainMenu::ComingSoon));
    // ShopPanel is still unset at this point; BuildMainMenu assigns it once the shops are built,
    // before any tap can arrive.
    shop.onClick.AddPersistentListener(Action(&menu, &MainMenu::ShowOutfitPanel));
    // What the daily reward button opens is wired where that view is built.
    built.dailyRewardButton = &daily;
}

}  // namespace Scenes::MainMenuParts
