// MenuData
//   1. defaults and lookups
//   2. the checked reader: one log line per bad value, naming the file and the JSON pointer
//   3. reading each section
#include "Scripts/Menu/MenuData.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace {

constexpr std::int32_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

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

// Reads typed values out of a parsed document. A value that is missing (where required), of the wrong kind or
// outside its range is logged once with its JSON pointer and left at the caller's default.
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    void Warn(const std::string& pointer, std::string_view problem) const {
        platform::Debug::LogWarning(
            fmt::format("Menu data {}: {}: {}", source_, pointer.empty() ? "/" : pointer, problem));
    }

    static std::string Pointer(const std::string& parent, std::string_view key) {
        std::string escaped;
        for (char c : key) {
            if (c == '~')
                escaped += "~0";
            else if (c == '/')
                escaped += "~1";
            else
                escaped += c;
        }
        return parent + "/" + escaped;
    }
    static std::string Pointer(const std::string& parent, std::size_t index) {
        return parent + "/" + std::to_string(index);
    }

    // The member, or nullptr (logged as missing when required).
    const json* Member(const json& object, std::string_view key, const std::string& pointer,
                       bool required = true) const {
        if (object.is_object()) {
            auto it = object.find(key);
            if (it != object.end()) return &*it;
        }
        if (required) Warn(pointer, "is missing; the default is used");
        return nullptr;
    }

    const json* Object(const json& object, std::string_view key, const std::string& parent,
                       bool required = true) const {
        const std::string pointer = Pointer(parent, key);
        const json* node = Member(object, key, pointer, required);
        if (node && !node->is_object()) {
            Warn(pointer, "must be an object; its defaults are used");
            return nullptr;
        }
        return node;
    }

    const json* Array(const json& object, std::string_view key, const std::string& parent,
                      bool required = true) const {
        const std::string pointer = Pointer(parent, key);
        const json* node = Member(object, key, pointer, required);
        if (node && !node->is_array()) {
            Warn(pointer, "must be a list; the default list is used");
            return nullptr;
        }
        return node;
    }

    // Returns whether the value was present and good.
    bool Int(const json& object, std::string_view key, const std::string& parent, std::int32_t& out,
             std::int64_t min, std::int64_t max, bool required = true) const {
        const std::string pointer = Pointer(parent, key);
        const json* node = Member(object, key, pointer, required);
        if (!node) return false;
        bool inRange = false;
        if (node->is_number_unsigned()) {
            const auto value = node->get<std::uint64_t>();
            inRange = value <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(value) >= min;
            if (inRange) out = static_cast<std::int32_t>(value);
        } else if (node->is_number_integer()) {
            const auto value = node->get<std::int64_t>();
            inRange = value >= min && value <= max;
            if (inRange) out = static_cast<std::int32_t>(value);
        } else {
            Warn(pointer, fmt::format("must be a whole number from {} to {}; {} is used", min, max, out));
            return false;
        }
        if (!inRange)
            Warn(pointer, fmt::format("{} is outside {} to {}; {} is used", node->dump(), min, max, out));
        return inRange;
    }

    bool Float(const json& object, std::string_view key, const std::string& parent, float& out, double min,
               double max, bool required = true) const {
        const std::string pointer = Pointer(parent, key);
        const json* node = Member(object, key, pointer, required);
        if (!node) return false;
        if (!node->is_number()) {
            Warn(pointer, fmt::format("must be a number from {} to {}; {} is used", min, max, out));
            return false;
        }
        const double value = node->get<double>();
        if (!std::isfinite(value) || value < min || value > max) {
            Warn(pointer, fmt::format("{} is outside {} to {}; {} is used", node->dump(), min, max, out));
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

    bool Bool(const json& object, std::string_view key, const std::string& parent, bool& out,
              bool required = true) const {
        const std::string pointer = Pointer(parent, key);
        const json* node = Member(object, key, pointer, required);
        if (!node) return false;
        if (!node->is_boolean()) {
            Warn(pointer, fmt::format("must be true or false; {} is used", out));
            return false;
        }
        out = node->get<bool>();
        return true;
    }

    // A text that is not empty.
    bool String(const json& object, std::string_view key, const std::string& parent, std::string& out,
                bool required = true) const {
        const std::string pointer = Pointer(parent, key);
        const json* node = Member(object, key, pointer, required);
        if (!node) return false;
        if (!node->is_string() || node->get_ref<const std::string&>().empty()) {
            Warn(pointer, fmt::format("must be a text that is not empty; \"{}\" is used", out));
            return false;
        }
        out = node->get<std::string>();
        return true;
    }

    // An https address: the browser opener refuses anything else, and a link must not leave the app
    // insecurely.
    bool Link(const json& object, std::string_view key, const std::string& parent, std::string& out) const {
        std::string value = out;
        if (!String(object, key, parent, value)) return false;
        if (value.rfind("https://", 0) != 0 || value.size() <= 8 ||
            value.find_first_of(" \t\r\n\"<>") != std::string::npos) {
            Warn(Pointer(parent, key), fmt::format("\"{}\" is no https address; \"{}\" is used", value, out));
            return false;
        }
        out = value;
        return true;
    }

  private:
    std::string source_;
};

void ReadMode(const Reader& r, const json& modes, std::string_view key, MenuMode& mode, bool lockable) {
    const json* node = r.Object(modes, key, "/modes");
    if (!node) return;
    const std::string at = Reader::Pointer("/modes", key);
    r.String(*node, "scene", at, mode.scene);
    r.Int(*node, "levels", at, mode.levels, 1, 1000);
    if (lockable) r.Int(*node, "adsToUnlock", at, mode.adsToUnlock, 1, 100);
}

void ReadRewards(const Reader& r, const json& root, MenuData& data) {
    const json* list = r.Array(root, "dailyRewards", "");
    if (!list) return;
    if (list->size() != data.dailyRewards.size())
        r.Warn("/dailyRewards", fmt::format("must hold {} days, holds {}; missing days keep their defaults",
                                            data.dailyRewards.size(), list->size()));
    for (std::size_t i = 0; i < data.dailyRewards.size() && i < list->size(); ++i) {
        const std::string at = Reader::Pointer("/dailyRewards", i);
        const json& day = (*list)[i];
        if (!day.is_object()) {
            r.Warn(at, "must be an object; the day's default is used");
            continue;
        }
        r.Int(day, "coins", at, data.dailyRewards[i].coins, 0, kMaxAmount);
        r.Int(day, "gems", at, data.dailyRewards[i].gems, 0, kMaxAmount);
    }
}

void ReadWheel(const Reader& r, const json& root, MenuData& data) {
    const json* wheel = r.Object(root, "wheel", "");
    if (!wheel) return;
    if (const json* slices = r.Array(*wheel, "slices", "/wheel")) {
        if (slices->size() != data.wheelSlices.size()) {
            r.Warn("/wheel/slices", fmt::format("must hold {} slices, holds {}; the default slices are used",
                                                data.wheelSlices.size(), slices->size()));
        } else {
            for (std::size_t i = 0; i < slices->size(); ++i) {
                const std::string at = Reader::Pointer("/wheel/slices", i);
                const json& slice = (*slices)[i];
                const bool hasCoins = slice.is_object() && slice.contains("coins");
                const bool hasGems = slice.is_object() && slice.contains("gems");
                if (hasCoins == hasGems) {
                    r.Warn(at, "must give either \"coins\" or \"gems\"; the slice's default is used");
                    continue;
                }
                WheelSlice read = data.wheelSlices[i];
                read.isGem = hasGems;
                if (r.Int(slice, hasGems ? "gems" : "coins", at, read.amount, 1, kMaxAmount))
                    data.wheelSlices[i] = read;
            }
        }
    }
    float minTime = data.wheelMinSpinTime, maxTime = data.wheelMaxSpinTime;
    r.Float(*wheel, "minSpinTime", "/wheel", minTime, 1.5, 30);
    r.Float(*wheel, "maxSpinTime", "/wheel", maxTime, 1.5, 30);
    // The slowing phase takes the last second, so the drawn time must leave room for it.
    if (minTime > maxTime) {
        r.Warn("/wheel/minSpinTime", fmt::format("{} is above maxSpinTime {}; {} and {} are used", minTime,
                                                 maxTime, data.wheelMinSpinTime, data.wheelMaxSpinTime));
    } else {
        data.wheelMinSpinTime = minTime;
        data.wheelMaxSpinTime = maxTime;
    }
    r.Float(*wheel, "prizeBarStart", "/wheel", data.prizeBarStart, 0, 1);
    r.Float(*wheel, "prizeBarPerSpin", "/wheel", data.prizeBarPerSpin, 0.01, 1);
    if (const json* prizes = r.Array(*wheel, "prizes", "/wheel")) {
        if (prizes->size() != data.wheelPrizes.size())
            r.Warn("/wheel/prizes",
                   fmt::format("must hold {} prizes, holds {}; missing prizes keep their defaults",
                               data.wheelPrizes.size(), prizes->size()));
        for (std::size_t i = 0; i < data.wheelPrizes.size() && i < prizes->size(); ++i) {
            const std::string at = Reader::Pointer("/wheel/prizes", i);
            const json& prize = (*prizes)[i];
            WheelPrize& out = data.wheelPrizes[i];
            if (!prize.is_object()) {
                r.Warn(at, "must be an object; the prize's default is used");
                continue;
            }
            r.Float(prize, "readyAt", at, out.readyAt, 0.01, 1);
            const bool hasCoins = prize.contains("coins"), hasBand = prize.contains("band");
            if (hasCoins == hasBand) {
                r.Warn(at, "must give either \"coins\" or \"band\"; the prize's default is used");
                continue;
            }
            if (hasCoins) {
                std::int32_t coins = out.coins > 0 ? out.coins : 500;
                if (r.Int(prize, "coins", at, coins, 1, kMaxAmount)) {
                    out.coins = coins;
                    out.band = -1;
                }
            } else {
                int band = out.band >= 0 ? out.band : 0;
                if (r.Int(prize, "band", at, band, 0, 1000)) {
                    out.band = band;
                    out.coins = 0;
                }
            }
        }
    }
}

// A shop's items; each bad field takes the default item's value at that index (or the last default's).
void ReadItems(const Reader& r, const json& shop, const std::string& at, std::string_view priceKey,
               std::vector<MenuShopItem>& items) {
    const json* list = r.Array(shop, "items", at);
    if (!list) return;
    if (list->empty()) {
        r.Warn(Reader::Pointer(at, "items"), "is empty; the default items are used");
        return;
    }
    const std::vector<MenuShopItem> defaults = items;
    std::vector<MenuShopItem> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string itemAt = Reader::Pointer(Reader::Pointer(at, "items"), i);
        MenuShopItem item = i < defaults.size() ? defaults[i] : defaults.back();
        if (i >= defaults.size()) item.name = item.sprite = "item" + std::to_string(i);
        const json& node = (*list)[i];
        if (!node.is_object()) {
            r.Warn(itemAt, "must be an object; the item's default is used");
        } else {
            r.String(node, "name", itemAt, item.name);
            r.String(node, "sprite", itemAt, item.sprite);
            r.Int(node, priceKey, itemAt, item.price, 0, kMaxAmount);
        }
        read.push_back(std::move(item));
    }
    items = std::move(read);
}

void ReadShops(const Reader& r, const json& root, MenuData& data) {
    if (const json* shapes = r.Object(root, "shapes", "")) {
        r.Int(*shapes, "videosToUnlock", "/shapes", data.shapeVideosToUnlock, 1, 100);
        r.Int(*shapes, "insufficientCoinsGrant", "/shapes", data.insufficientCoinsGrant, 1, kMaxAmount);
        ReadItems(r, *shapes, "/shapes", "coins", data.shapes);
    }
    if (const json* bands = r.Object(root, "bands", "")) {
        r.Int(*bands, "videosToUnlock", "/bands", data.bandVideosToUnlock, 1, 100);
        r.Int(*bands, "insufficientGemsGrant", "/bands", data.insufficientGemsGrant, 1, kMaxAmount);
        ReadItems(r, *bands, "/bands", "gems", data.bands);
    }
    if (const json* outfits = r.Object(root, "outfits", ""))
        ReadItems(r, *outfits, "/outfits", "coins", data.outfits);
}

void ReadTutorials(const Reader& r, const json& root, MenuData& data) {
    const json* list = r.Array(root, "tutorials", "");
    if (!list) return;
    std::vector<MenuTutorial> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = Reader::Pointer("/tutorials", i);
        const json& node = (*list)[i];
        if (!node.is_object()) {
            r.Warn(at, "must be an object; the tutorial is left out");
            continue;
        }
        MenuTutorial tutorial;
        tutorial.number = static_cast<int>(i);
        r.Int(node, "number", at, tutorial.number, 0, 1000);
        r.Bool(node, "dontShow", at, tutorial.dontShow, false);
        if (const json* steps = r.Array(node, "steps", at)) {
            for (std::size_t s = 0; s < steps->size(); ++s) {
                const std::string stepAt = Reader::Pointer(Reader::Pointer(at, "steps"), s);
                const json& stepNode = (*steps)[s];
                MenuTutorialStep step;
                step.order = static_cast<int>(s) + 1;
                std::string button;
                if (!stepNode.is_object() || !r.String(stepNode, "button", stepAt, button)) {
                    if (!stepNode.is_object()) r.Warn(stepAt, "must be an object; the step is left out");
                    continue;
                }
                const auto pressed = MenuData::ButtonFromName(button);
                if (!pressed) {
                    r.Warn(Reader::Pointer(stepAt, "button"),
                           fmt::format("\"{}\" is no menu tutorial button; the step is left out", button));
                    continue;
                }
                step.button = *pressed;
                r.Int(stepNode, "order", stepAt, step.order, 1, 1000);
                r.Float(stepNode, "showDelay", stepAt, step.showDelay, 0, 60, false);
                tutorial.steps.push_back(step);
            }
        }
        read.push_back(std::move(tutorial));
    }
    data.tutorials = std::move(read);
}

}  // namespace

MenuData::MenuData()
    : shapes(DefaultShapes()),
      bands(DefaultBands()),
      outfits(DefaultOutfits()),
      tutorials(DefaultTutorials()) {}

const MenuTutorial* MenuData::Tutorial(int number) const {
    for (const auto& tutorial : tutorials)
        if (tutorial.number == number) return &tutorial;
    return nullptr;
}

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
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    for (; !ec && !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / DefaultPath(), ec)) return dir / DefaultPath();
        if (dir == dir.root_path()) break;
    }
    return {};
}

MenuData MenuData::Load(const std::filesystem::path& file) {
    const std::filesystem::path path = file.empty() ? Locate() : file;
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        platform::Debug::LogWarning(
            fmt::format("Menu data {}: /: cannot be read; the built-in defaults are used",
                        path.empty() ? DefaultPath().string() : path.string()));
        return MenuData();
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return Parse(text, path.string());
}

MenuData MenuData::Parse(std::string_view text, std::string_view sourceName) {
    MenuData data;
    const Reader r{std::string(sourceName)};
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        // Also numbers beyond the double range (1e400), which the parser refuses.
        r.Warn("", fmt::format("is no valid JSON ({}); the built-in defaults are used", error.what()));
        return data;
    }
    if (!root.is_object()) {
        r.Warn("", "must be an object; the built-in defaults are used");
        return data;
    }
    if (const json* start = r.Object(root, "startingBalances", "")) {
        r.Int(*start, "coins", "/startingBalances", data.startingBalances.coins, 0, kMaxAmount);
        r.Int(*start, "gems", "/startingBalances", data.startingBalances.gems, 0, kMaxAmount);
    }
    r.Int(root, "freeCoins", "", data.freeCoins, 1, kMaxAmount);
    r.Int(root, "freeGems", "", data.freeGems, 1, kMaxAmount);
    if (const json* modes = r.Object(root, "modes", "")) {
        ReadMode(r, *modes, "soda", data.soda, false);
        ReadMode(r, *modes, "parkour", data.parkour, true);
        ReadMode(r, *modes, "beach", data.beach, true);
        ReadMode(r, *modes, "valentine", data.valentine, true);
    }
    r.Float(root, "modeStartDelay", "", data.modeStartDelay, 0, 60);
    ReadRewards(r, root, data);
    ReadWheel(r, root, data);
    ReadShops(r, root, data);
    if (const json* links = r.Object(root, "links", "")) {
        r.Link(*links, "crossPromotion", "/links", data.crossPromotionLink);
        r.Link(*links, "storePage", "/links", data.storePageLink);
    }
    if (const json* rate = r.Object(root, "rateUs", "")) {
        r.Int(*rate, "storeFromStars", "/rateUs", data.rateUs.storeFromStars, 1, 5);
        r.Float(*rate, "showFadeSeconds", "/rateUs", data.rateUs.showFadeSeconds, 0, 10);
        r.Float(*rate, "blinkDelaySeconds", "/rateUs", data.rateUs.blinkDelaySeconds, 0, 10);
        r.Float(*rate, "actionDelaySeconds", "/rateUs", data.rateUs.actionDelaySeconds, 0, 10);
    }
    ReadTutorials(r, root, data);
    return data;
}
