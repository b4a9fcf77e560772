#pragma once
// The main menu's tuning, read from one JSON file (assets/menu/menu.json) so the economy changes without
// touching code: starting balances, mode scenes and unlock counts, the daily rewards, the wheel's slices and
// prize bar, shop items and prices, links, rate-us settings and the menu tutorials' steps.
//
// Every value has a default (the shipped file's values). A missing file, bad JSON, or a value that is
// missing, of the wrong kind or out of range logs one line naming the file and the value's JSON pointer
// ("/dailyRewards/3/coins"), and that value's default stands. Items of a list take the default of the same
// index (or of the last default item), so a bad price never makes an item free.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "1.ZentrikPlugin/EventSystem/TutorialButtons.h"
#include "Scripts/Menu/Reward.h"

namespace platform {
class JsonReader;
}

struct MenuMode {
    std::string scene;
    int levels = 0;       // levels of the mode; progress labels read at most levels / levels
    int adsToUnlock = 0;  // rewarded videos that unlock it (0 for the first mode, always open)
};

struct WheelSlice {
    bool isGem = false;  // else coins
    std::int32_t amount = 0;
};

struct WheelPrize {
    float readyAt = 0;       // prize bar fill at which the prize becomes ready
    std::int32_t coins = 0;  // coins granted, or
    int band = -1;           // the head band made owned (-1: none)
};

struct MenuShopItem {
    std::string name;
    std::string sprite;
    std::int32_t price = 0;  // coins for shapes and outfits, gems for bands; 0 = owned from the start
};

struct MenuTutorialStep {
    int order = 1;
    TutorialButtons button = TutorialButtons::ModeSelectButtonPress;
    float showDelay = 0.5f;
};

struct MenuTutorial {
    int number = 0;
    bool dontShow = false;
    std::vector<MenuTutorialStep> steps;
};

struct MenuRateUs {
    int storeFromStars = 4;  // star values at or above open the store page
    float showFadeSeconds = 0.5f;
    float blinkDelaySeconds = 1.25f;
    float actionDelaySeconds = 0.5f;
};

class MenuData {
  public:
    Reward startingBalances{1000, 5};
    std::int32_t freeCoins = 100;
    std::int32_t freeGems = 5;

    MenuMode soda{"SodaCollection", 10, 0};
    MenuMode parkour{"Parkour", 10, 2};
    MenuMode beach{"Beach", 5, 3};
    MenuMode valentine{"Valentine", 5, 4};
    float modeStartDelay = 4.0f;

    std::array<Reward, 7> dailyRewards{
        {{100, 0}, {200, 0}, {300, 1}, {400, 0}, {500, 1}, {750, 0}, {1000, 2}}};

    // Exactly eight slices: slice k covers the wheel angles [45(k-1), 45k).
    std::array<WheelSlice, 8> wheelSlices{{{false, 1000},
                                           {false, 2000},
                                           {true, 1},
                                           {false, 3000},
                                           {false, 4000},
                                           {true, 3},
                                           {false, 5000},
                                           {true, 5}}};
    float wheelMinSpinTime = 2.0f;
    float wheelMaxSpinTime = 4.0f;
    float prizeBarStart = 0.0f;
    float prizeBarPerSpin = 0.15f;
    std::array<WheelPrize, 3> wheelPrizes{{{0.1f, 500, -1}, {0.5f, 1000, -1}, {1.0f, 0, 3}}};

    int shapeVideosToUnlock = 2;
    std::int32_t insufficientCoinsGrant = 500;
    std::vector<MenuShopItem> shapes;
    int bandVideosToUnlock = 2;
    std::int32_t insufficientGemsGrant = 5;
    std::vector<MenuShopItem> bands;
    std::vector<MenuShopItem> outfits;

    std::string crossPromotionLink =
        "https://play.google.com/store/apps/details?id=com.wobblecrest.glimmerdash";
    std::string storePageLink = "https://play.google.com/store/apps/details?id=com.wobblecrest.game";

    MenuRateUs rateUs;
    std::vector<MenuTutorial> tutorials;

    MenuData();  // the defaults: the shipped file's values

    // The tutorial with that number, or nullptr.
    const MenuTutorial* Tutorial(int number) const;

    static std::filesystem::path DefaultPath() { return "assets/menu/menu.json"; }
    // DefaultPath() from the working folder, else from the nearest folder above it that holds it (tests run
    // in the build tree); empty when none does.
    static std::filesystem::path Locate();
    // Reads file (Locate() when empty); never fails: see the header comment for the fallbacks.
    static MenuData Load(const std::filesystem::path& file = {});
    static MenuData Parse(std::string_view json, std::string_view sourceName);
    static MenuData Read(platform::JsonReader& json);
    // The name of a menu tutorial button as the file writes it ("SpinWheelButtonPress").
    static std::optional<TutorialButtons> ButtonFromName(std::string_view name);
    static std::string_view ButtonName(TutorialButtons button);
};
