// MenuData
//   1. defaults and lookups
//   2. the checked reader (the engine's, which also names missing values here)
//   3. reading each section
#include "Scripts/Menu/MenuData.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/AssetLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonReader.h"

namespace {

constexpr std::int32_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

// Row order matters: ReadItems pairs item i of the file with row i here, and an item past the end
// borrows the last row's price, 4000. The first row costs 0, so one shape is owned from the start.
std::vector<MenuShopItem> DefaultShapes() {
    return {{"Box", "shape_box", 0},          {"Chair", "shape_chair", 500},  {"Lamp", "shape_lamp", 1000},
            {"Barrel", "shape_barrel", 1500}, {"Plant", "shape_plant", 2500}, {"Teddy", "shape_teddy", 4000}};
}

std::vector<MenuShopItem> DefaultBands() {
    return {{"Plain", "band_plain", 0},  {"Stripes", "band_stripes", 5}, {"Stars", "band_stars", 10},
            {"Crown", "band_crown", 15}, {"Bunny", "band_bunny", 25},    {"Halo", "band_halo", 40}};
}

std::vector<MenuShopItem> DefaultOutfits() {
    return {{"Kid", "outfit_kid", 0}, {"Sporty", "outfit_sporty", 0}};
}

std::vector<MenuTutorial> DefaultTutorials() {
    using B = TutorialButtons;
    // Numbers the steps by position from 1, so the first tutorial's nine rows get orders 1 to 9;
    // inserting a row shifts the orders after it.
    auto steps = [](std::initializer_list<std::pair<B, float>> list) {
        std::vector<MenuTutorialStep> out;
        int order = 1;
        for (const auto& [button, delay] : list) out.push_back({order++, button, delay});
        return out;
    };
    return {
        {0, false,
         steps({{B::DailyRewardButtonPress, 0.5f},
                {B::DailyRewardGetButtonPress, 0.5f},
                {B::DailyRewardClaimButtonPress, 0.5f},
                {B::DailyRewardCloseButtonPress, 3.5f},
                {B::SpinWheelButtonPress, 0.5f},
                {B::SpinWheelStartButtonPress, 0.5f},
                {B::SpinWheelClaimButtonPress, 0.5f},
                {B::SpinWheelCloseButtonPress, 3.5f},
                {B::ModeSelectButtonPress, 0.5f}})},
        {1, false,
         steps({{B::OutfitPanelButtonPress, 0.5f},
                {B::ShapeSelectionButtonPress, 0.5f},
                {B::ShapeButtonPress, 0.5f},
                {B::OutFitPanelBackButton, 0.5f}})},
    };
}

// Position is the enum value: ButtonFromName casts the index to TutorialButtons and ButtonName
// goes the other way. A name added, removed or moved here must match the enum, or later names map
// to the wrong buttons.
constexpr std::string_view kButtonNames[] = {
    "ModeSelectButtonPress",
    "SpinWheelButtonPress",
    "SpinWheelStartButtonPress",
    "SpinWheelClaimButtonPress",
    "SpinWheelCloseButtonPress",
    "DailyRewardButtonPress",
    "DailyRewardGetButtonPress",
    "DailyRewardClaimButtonPress",
    "DailyRewardCloseButtonPress",
    "OutfitPanelButtonPress",
    "HeadBandButtonPress",
    "BuyButton",
    "EquipButton",
    "OutFitPanelBackButton",
    "ShapeSelectionButtonPress",
    "ShapeButtonPress",
    "ShapeBuyButtonPress",
    "InsufficientCoinsButtonPress",
    "ShapeEquipButton",
};

using nlohmann::json;
using platform::JsonReader;

// The engine's checked reader, plus the menu's rule that a value the file leaves out is named too: the
// shipped file gives every value, so a missing one is a mistake worth a line.
class Reader {
  public:
    explicit Reader(JsonReader& json) : json_(json) {}

    // Pointers grow one part at a time: index 3 under "/dailyRewards", then "coins" under that,
    // gives "/dailyRewards/3/coins".
    static std::string Pointer(std::string_view parent, std::string_view key) {
        return JsonReader::Child(parent, key);
    }
    static std::string Pointer(std::string_view parent, std::size_t index) {
        return JsonReader::Child(parent, index);
    }

    void Warn(const std::string& pointer, std::string_view problem) const { json_.Warn(pointer, problem); }

    // Present (quietly false when the parser refused it: that was logged already).
    bool Present(const std::string& pointer, bool required) const {
        if (json_.Find(pointer)) return true;
        if (required && !json_.RefusedByParser(pointer))
            json_.Warn(pointer, "is missing; the default is kept");
        return false;
    }

    // Callers take null as a sign to skip the section, which leaves its defaults in place. A
    // missing parent is thus named once, not again for each value under it.
    const json* Object(const std::string& pointer, bool required = true) const {
        return Present(pointer, required) ? json_.Object(pointer) : nullptr;
    }
    const json* Array(const std::string& pointer, bool required = true) const {
        return Present(pointer, required) ? json_.Array(pointer) : nullptr;
    }
    // Callers pass a variable that already holds its default. On a missing value Present ends the
    // expression, so out is not touched; the result is true only when the value was present and
    // accepted.
    bool Int(const std::string& pointer, std::int32_t& out, int min, int max, bool required = true) const {
        return Present(pointer, required) && json_.Read(pointer, out, min, max);
    }
    bool Float(const std::string& pointer, float& out, float min, float max, bool required = true) const {
        return Present(pointer, required) && json_.Read(pointer, out, min, max);
    }
    bool Bool(const std::string& pointer, bool& out, bool required = true) const {
        return Present(pointer, required) && json_.Read(pointer, out);
    }
    // A text that is not empty.
    bool String(const std::string& pointer, std::string& out, bool required = true) const {
        // Reads into a copy, because emptiness can only be tested after the read; out changes only
        // once the text has passed. Link does the same with its address test.
        std::string value = out;
        if (!Present(pointer, required) || !json_.Read(pointer, value)) return false;
        if (value.empty()) {
            json_.Refuse(pointer, "a text that is not empty");
            return false;
        }
        out = std::move(value);
        return true;
    }
    // An https address: the browser opener refuses anything else, and a link must not leave the app
    // insecurely.
    bool Link(const std::string& pointer, std::string& out) const {
        std::string value = out;
        if (!String(pointer, value)) return false;
        if (value.rfind("https://", 0) != 0 || value.size() <= 8 ||
            value.find_first_of(" \t\r\n\"<>") != std::string::npos) {
            json_.Refuse(pointer, "an https address");
            return false;
        }
        out = std::move(value);
        return true;
    }

  private:
    JsonReader& json_;
};

// Fills one mode field by field, so a bad scene name still lets a good level count through. The
// first mode is read with lockable false: its adsToUnlock stays 0 and a missing one is not
// reported.
void ReadMode(const Reader& r, std::string_view key, MenuMode& mode, bool lockable) {
    const std::string at = Reader::Pointer("/modes", key);
    if (!r.Object(at)) return;
    r.String(Reader::Pointer(at, "scene"), mode.scene);
    r.Int(Reader::Pointer(at, "levels"), mode.levels, 1, 1000);
    if (lockable) r.Int(Reader::Pointer(at, "adsToUnlock"), mode.adsToUnlock, 1, 100);
}

void ReadRewards(const Reader& r, MenuData& data) {
    const json* list = r.Array("/dailyRewards");
    if (!list) return;
    if (list->size() != data.dailyRewards.size())
        r.Warn("/dailyRewards", fmt::format("must hold {} days, holds {}; missing days keep their defaults",
                                            data.dailyRewards.size(), list->size()));
    // Stops at the shorter of the two lists: with 5 days in the file, indexes 0 to 4 are read and
    // 5 and 6 keep their defaults; with 9, the last two are ignored.
    for (std::size_t i = 0; i < data.dailyRewards.size() && i < list->size(); ++i) {
        const std::string at = Reader::Pointer("/dailyRewards", i);
        if (!r.Object(at)) continue;
        r.Int(Reader::Pointer(at, "coins"), data.dailyRewards[i].coins, 0, kMaxAmount);
        r.Int(Reader::Pointer(at, "gems"), data.dailyRewards[i].gems, 0, kMaxAmount);
    }
}

// The parts follow different rules: slices are dropped together when their count is wrong, the two
// spin times are accepted only as a pair, and prizes are taken one by one. A fault in the slices
// does not stop the times and prizes from being read.
void ReadWheel(const Reader& r, MenuData& data) {
    if (!r.Object("/wheel")) return;
    if (const json* slices = r.Array("/wheel/slices")) {
        // Slice k has a fixed 45-degree sector, so a list of another length cannot be laid over
        // the wheel; it is dropped whole rather than mixed with defaults.
        if (slices->size() != data.wheelSlices.size()) {
            r.Warn("/wheel/slices", fmt::format("must hold {} slices, holds {}; the default slices are used",
                                                data.wheelSlices.size(), slices->size()));
        } else {
            for (std::size_t i = 0; i < slices->size(); ++i) {
                const std::string at = Reader::Pointer("/wheel/slices", i);
                const json* slice = r.Object(at);
                if (!slice) continue;
                const bool hasCoins = slice->contains("coins"), hasGems = slice->contains("gems");
                if (hasCoins == hasGems) {
                    r.Warn(at, "must give either \"coins\" or \"gems\"; the slice's default is kept");
                    continue;
                }
                // Kind and amount change together on a copy. If isGem were set in place and the
                // amount then refused, default slice 0 would turn from 1000 coins into 1000 gems.
                WheelSlice read = data.wheelSlices[i];
                read.isGem = hasGems;
                if (r.Int(Reader::Pointer(at, hasGems ? "gems" : "coins"), read.amount, 1, kMaxAmount))
                    data.wheelSlices[i] = read;
            }
        }
    }
    // Both times go into locals so that the pair is checked before either is stored. If the file
    // gives minSpinTime 5 and leaves out maxSpinTime, 5 is compared with the default 4, and 2 and
    // 4 are kept. Equal times are accepted.
    float minTime = data.wheelMinSpinTime, maxTime = data.wheelMaxSpinTime;
    r.Float("/wheel/minSpinTime", minTime, 1.5f, 30.0f);
    r.Float("/wheel/maxSpinTime", maxTime, 1.5f, 30.0f);
    // The slowing phase takes the last second, so the drawn time must leave room for it.
    if (minTime > maxTime) {
        r.Warn("/wheel/minSpinTime", fmt::format("{} is above maxSpinTime {}; {} and {} are kept", minTime,
                                                 maxTime, data.wheelMinSpinTime, data.wheelMaxSpinTime));
    } else {
        data.wheelMinSpinTime = minTime;
        data.wheelMaxSpinTime = maxTime;
    }
    r.Float("/wheel/prizeBarStart", data.prizeBarStart, 0.0f, 1.0f);
    r.Float("/wheel/prizeBarPerSpin", data.prizeBarPerSpin, 0.01f, 1.0f);
    const json* prizes = r.Array("/wheel/prizes");
    if (!prizes) return;
    if (prizes->size() != data.wheelPrizes.size())
        r.Warn("/wheel/prizes",
               fmt::format("must hold {} prizes, holds {}; missing prizes keep their defaults",
                           data.wheelPrizes.size(), prizes->size()));
    for (std::size_t i = 0; i < data.wheelPrizes.size() && i < prizes->size(); ++i) {
        const std::string at = Reader::Pointer("/wheel/prizes", i);
        const json* prize = r.Object(at);
        if (!prize) continue;
        WheelPrize& out = data.wheelPrizes[i];
        // Stored before the coins-or-band test, so a prize refused below can still take its
        // readyAt from the file.
        r.Float(Reader::Pointer(at, "readyAt"), out.readyAt, 0.01f, 1.0f);
        const bool hasCoins = prize->contains("coins"), hasBand = prize->contains("band");
        if (hasCoins == hasBand) {
            r.Warn(at, "must give either \"coins\" or \"band\"; the prize's default is kept");
            continue;
        }
        if (hasCoins) {
            std::int32_t coins = out.coins > 0 ? out.coins : 500;
            // The two fields change together, since band -1 marks a coin prize. With "coins" 800
            // on the default third prize, band 3 becomes -1 and coins becomes 800; a refused
            // amount leaves it a band prize.
            if (r.Int(Reader::Pointer(at, "coins"), coins, 1, kMaxAmount)) {
                out.coins = coins;
                out.band = -1;
            }
        } else {
            int band = out.band >= 0 ? out.band : 0;
            if (r.Int(Reader::Pointer(at, "band"), band, 0, 1000)) {
                out.band = band;
                out.coins = 0;
            }
        }
    }
}

// A shop's items; each bad field takes the default item's value at that index (or the last default's).
void ReadItems(const Reader& r, const std::string& at, std::string_view priceKey,
               std::vector<MenuShopItem>& items) {
    const std::string listAt = Reader::Pointer(at, "items");
    const json* list = r.Array(listAt);
    if (!list) return;
    if (list->empty()) {
        r.Warn(listAt, "is empty; the default items are used");
        return;
    }
    // Must hold at least one item, because back() is taken below for items past the end; the
    // constructor's lists do.
    const std::vector<MenuShopItem> defaults = items;
    std::vector<MenuShopItem> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string itemAt = Reader::Pointer(listAt, i);
        MenuShopItem item = i < defaults.size() ? defaults[i] : defaults.back();
        // With the six default shapes, file item 6 starts as "item6" for both name and sprite, at
        // Teddy's 4000, so a missing price does not make it free.
        if (i >= defaults.size()) item.name = item.sprite = "item" + std::to_string(i);
        if (r.Object(itemAt)) {
            r.String(Reader::Pointer(itemAt, "name"), item.name);
            r.String(Reader::Pointer(itemAt, "sprite"), item.sprite);
            r.Int(Reader::Pointer(itemAt, priceKey), item.price, 0, kMaxAmount);
        }
        // Added even when the entry is no object, so later items keep their index and their own
        // default.
        read.push_back(std::move(item));
    }
    // The file decides the length: four entries give a shop of four, not four plus the last two
    // defaults.
    items = std::move(read);
}

void ReadShops(const Reader& r, MenuData& data) {
    if (r.Object("/shapes")) {
        r.Int("/shapes/videosToUnlock", data.shapeVideosToUnlock, 1, 100);
        r.Int("/shapes/insufficientCoinsGrant", data.insufficientCoinsGrant, 1, kMaxAmount);
        ReadItems(r, "/shapes", "coins", data.shapes);
    }
    if (r.Object("/bands")) {
        r.Int("/bands/videosToUnlock", data.bandVideosToUnlock, 1, 100);
        r.Int("/bands/insufficientGemsGrant", data.insufficientGemsGrant, 1, kMaxAmount);
        ReadItems(r, "/bands", "gems", data.bands);
    }
    if (r.Object("/outfits")) ReadItems(r, "/outfits", "coins", data.outfits);
}

// Unlike the shop items, entries here have no default by index: a tutorial or step that cannot be
// used is dropped with a warning. An array in the file replaces the built-in tutorials whole, and
// an empty one leaves none.
void ReadTutorials(const Reader& r, MenuData& data) {
    const json* list = r.Array("/tutorials");
    if (!list) return;
    std::vector<MenuTutorial> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = Reader::Pointer("/tutorials", i);
        if (!r.Object(at)) {
            r.Warn(at, "is left out");
            continue;
        }
        MenuTutorial tutorial;
        // Falls back to the position in the file, counting dropped entries too. Tutorial()
        // searches by this number.
        tutorial.number = static_cast<int>(i);
        r.Int(Reader::Pointer(at, "number"), tutorial.number, 0, 1000);
        r.Bool(Reader::Pointer(at, "dontShow"), tutorial.dontShow, false);
        const std::string stepsAt = Reader::Pointer(at, "steps");
        if (const json* steps = r.Array(stepsAt)) {
            for (std::size_t s = 0; s < steps->size(); ++s) {
                const std::string stepAt = Reader::Pointer(stepsAt, s);
                MenuTutorialStep step;
                // Counts positions in the file, not steps kept: if the second of three is dropped
                // and no order is given, the others are 1 and 3.
                step.order = static_cast<int>(s) + 1;
                std::string button;
                if (!r.Object(stepAt) || !r.String(Reader::Pointer(stepAt, "button"), button)) {
                    r.Warn(stepAt, "is left out");
                    continue;
                }
                const auto pressed = MenuData::ButtonFromName(button);
                if (!pressed) {
                    r.Warn(Reader::Pointer(stepAt, "button"),
                           fmt::format("\"{}\" is no menu tutorial button; the step is left out", button));
                    continue;
                }
                step.button = *pressed;
                r.Int(Reader::Pointer(stepAt, "order"), step.order, 1, 1000);
                r.Float(Reader::Pointer(stepAt, "showDelay"), step.showDelay, 0.0f, 60.0f, false);
                tutorial.steps.push_back(step);
            }
        }
        read.push_back(std::move(tutorial));
    }
    data.tutorials = std::move(read);
}

}  // namespace

// Only the vectors need filling here; the other fields have their initialisers in the class. Read
// starts from such an object and overwrites what the file gives.
MenuData::MenuData()
    : shapes(DefaultShapes()),
      bands(DefaultBands()),
      outfits(DefaultOutfits()),
      tutorials(DefaultTutorials()) {}

// A linear search that returns the first match when numbers repeat. The pointer refers into the
// tutorials vector, so it must not be used after this object is gone or the vector has changed.
const MenuTutorial* MenuData::Tutorial(int number) const {
    for (const auto& tutorial : tutorials)
        if (tutorial.number == number) return &tutorial;
    return nullptr;
}

// Exact, case-sensitive match; the index found is the enum value, so "SpinWheelButtonPress" gives
// 1.
std::optional<TutorialButtons> MenuData::ButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kButtonNames); ++i)
        if (kButtonNames[i] == name) return static_cast<TutorialButtons>(i);
    return std::nullopt;
}

std::string_view MenuData::ButtonName(TutorialButtons button) {
    const auto index = static_cast<std::size_t>(button);
    return index < std::size(kButtonNames) ? kButtonNames[index] : std::string_view("?");
}

std::filesystem::path MenuData::Locate() {
    return platform::AssetLocator::Find(DefaultPath());
}

MenuData MenuData::Load(const std::filesystem::path& file) {
    const std::filesystem::path path = file.empty() ? Locate() : file;
    // Locate() gives an empty path when nothing is found; the default path then takes its place,
    // so the warning still names a file.
    const std::filesystem::path shown = path.empty() ? DefaultPath() : path;
    JsonReader json = JsonReader::FromFile(shown, "Menu data");
    if (!json.exists()) {
        platform::Debug::LogWarning("Menu data: " + shown.string() +
                                    ": cannot be read; the built-in defaults are used");
        return MenuData();
    }
    return Read(json);
}

MenuData MenuData::Parse(std::string_view text, std::string_view sourceName) {
    JsonReader json(text, std::string(sourceName), "Menu data");
    return Read(json);
}

// Starts from the defaults and lets each section overwrite its own fields, so a failure in one
// leaves the others alone. The sections share no fields, so their order only sets the order of the
// log lines.
MenuData MenuData::Read(platform::JsonReader& json) {
    MenuData data;
    if (!json.valid()) return data;  // already logged: every value keeps its default
    const Reader r(json);
    // Valid JSON may still have an array or a number at the top. The empty pointer names the whole
    // document.
    if (!json.root().is_object()) {
        r.Warn("", "must be an object; the built-in defaults are used");
        return data;
    }
    if (r.Object("/startingBalances")) {
        r.Int("/startingBalances/coins", data.startingBalances.coins, 0, kMaxAmount);
        r.Int("/startingBalances/gems", data.startingBalances.gems, 0, kMaxAmount);
    }
    r.Int("/freeCoins", data.freeCoins, 1, kMaxAmount);
    r.Int("/freeGems", data.freeGems, 1, kMaxAmount);
    if (r.Object("/modes")) {
        ReadMode(r, "soda", data.soda, false);
        ReadMode(r, "parkour", data.parkour, true);
        ReadMode(r, "beach", data.beach, true);
        ReadMode(r, "valentine", data.valentine, true);
    }
    r.Float("/modeStartDelay", data.modeStartDelay, 0.0f, 60.0f);
    ReadRewards(r, data);
    ReadWheel(r, data);
    ReadShops(r, data);
    if (r.Object("/links")) {
        r.Link("/links/crossPromotion", data.crossPromotionLink);
        r.Link("/links/storePage", data.storePageLink);
    }
    if (r.Object("/rateUs")) {
        r.Int("/rateUs/storeFromStars", data.rateUs.storeFromStars, 1, 5);
        r.Float("/rateUs/showFadeSeconds", data.rateUs.showFadeSeconds, 0.0f, 10.0f);
        r.Float("/rateUs/blinkDelaySeconds", data.rateUs.blinkDelaySeconds, 0.0f, 10.0f);
        r.Float("/rateUs/actionDelaySeconds", data.rateUs.actionDelaySeconds, 0.0f, 10.0f);
    }
    ReadTutorials(r, data);
    return data;
}
