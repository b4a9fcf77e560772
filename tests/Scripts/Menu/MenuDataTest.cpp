/*
 * Checks how menu data is read from JSON: what a good file yields, and what remains when parts of
 * it are bad or missing. Each reading starts from the built-in defaults, and a value replaces its
 * default only if it passes its check; a refusal leaves a log line naming the JSON pointer. The
 * fixture's world collects those lines, and the tests count them beside the resulting values. A
 * table of broken documents covers the refusals one by one, each with its own check.
 */
#include "Scripts/Menu/MenuData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/TestWorld.h"

namespace {

class MenuDataTest : public ::testing::Test {
  protected:
    platform::TestWorld world;

    // The empty fragment is found in every text, so this counts all menu data lines.
    int Warnings() const { return Lines(""); }
    // Menu data lines holding the fragment.
    int Lines(std::string_view fragment) const {
        int n = 0;
        for (const auto& line : world.Logs())
            if (line.text.rfind("Menu data: ", 0) == 0 && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    bool Warned(std::string_view fragment) const { return Lines(fragment) > 0; }
};

// The shipped file is read without a complaint and holds what the built-in defaults hold, so a menu that
// could not read it still plays the same economy.
TEST_F(MenuDataTest, ShippedFileReadsCleanAndMatchesTheDefaults) {
    const auto path = MenuData::Locate();
    ASSERT_FALSE(path.empty()) << "assets/menu/menu.json not found above the working folder";
    const MenuData data = MenuData::Load(path);
    EXPECT_EQ(Warnings(), 0);
    // A default-constructed object holds the built-in values. Changing a price or reward in only
    // one of the two places fails this test.
    const MenuData defaults;
    EXPECT_EQ(data.startingBalances.coins, defaults.startingBalances.coins);
    EXPECT_EQ(data.startingBalances.gems, defaults.startingBalances.gems);
    EXPECT_EQ(data.soda.scene, "SodaCollection");
    EXPECT_EQ(data.parkour.adsToUnlock, defaults.parkour.adsToUnlock);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(data.dailyRewards[i].coins, defaults.dailyRewards[i].coins) << i;
        EXPECT_EQ(data.dailyRewards[i].gems, defaults.dailyRewards[i].gems) << i;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(data.wheelSlices[i].isGem, defaults.wheelSlices[i].isGem) << i;
        EXPECT_EQ(data.wheelSlices[i].amount, defaults.wheelSlices[i].amount) << i;
    }
    EXPECT_EQ(data.wheelPrizes[2].band, 3);
    // Equal sizes are asserted before the loops, which index both lists by the length of the
    // loaded one.
    ASSERT_EQ(data.shapes.size(), defaults.shapes.size());
    ASSERT_EQ(data.bands.size(), defaults.bands.size());
    for (std::size_t i = 0; i < data.shapes.size(); ++i)
        EXPECT_EQ(data.shapes[i].price, defaults.shapes[i].price);
    for (std::size_t i = 0; i < data.bands.size(); ++i)
        EXPECT_EQ(data.bands[i].price, defaults.bands[i].price);
    EXPECT_EQ(data.shapes[0].price, 0);  // the equipped-by-default shape is owned
    EXPECT_EQ(data.bands[0].price, 0);
    EXPECT_EQ(data.crossPromotionLink, defaults.crossPromotionLink);
    EXPECT_EQ(data.storePageLink, defaults.storePageLink);
    // Tutorial returns a pointer that can be null, so it is checked before the next line follows
    // it.
    ASSERT_NE(data.Tutorial(0), nullptr);
    EXPECT_EQ(data.Tutorial(0)->steps.size(), defaults.Tutorial(0)->steps.size());
}

struct BadValue {
    const char* name;
    const char* json;
    const char* pointer;  // named in the one log line
    // Runs after the log check and looks at the values that should have survived, or at good
    // neighbours that should have been taken.
    std::function<void(const MenuData&)> check;
};

class MenuDataBadValue : public MenuDataTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(MenuDataBadValue, LogsThePointerOnceAndKeepsTheDefault) {
    const BadValue& c = GetParam();
    const MenuData data = MenuData::Parse(c.json, "menu.json");
    // The trailing blank ends the pointer, so a search for /dailyRewards does not also count
    // /dailyRewards/0/coins. Other lines are ignored, because these short documents leave most
    // keys out and those are reported too.
    EXPECT_EQ(Lines(std::string("menu.json: ") + c.pointer + " "), 1) << c.pointer;
    c.check(data);
}

// At namespace scope, so the table's lambdas can read it without a capture.
const MenuData kDefaults;

// Refusals stay as small as the data allows: a short reward list keeps the days it has, but a
// wheel without eight slices is dropped whole, since slice 0 is back at 1000. The number
// 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; 8e9 is refused as a reward because
// it is written as a float. Links must begin with https, so both http and market are turned down.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuDataBadValue,
    ::testing::Values(
        BadValue{"NegativeReward", R"({"dailyRewards":[{"coins":-5,"gems":0}]})", "/dailyRewards/0/coins",
                 [](const MenuData& d) { EXPECT_EQ(d.dailyRewards[0].coins, 100); }},
        BadValue{"RewardBeyond32Bits", R"({"dailyRewards":[{"coins":4294967297,"gems":0}]})",
                 "/dailyRewards/0/coins", [](const MenuData& d) { EXPECT_EQ(d.dailyRewards[0].coins, 100); }},
        BadValue{"RewardAsFloat", R"({"dailyRewards":[{"coins":8e9,"gems":0}]})", "/dailyRewards/0/coins",
                 [](const MenuData& d) { EXPECT_EQ(d.dailyRewards[0].coins, 100); }},
        BadValue{"TooFewDays", R"({"dailyRewards":[{"coins":7,"gems":0}]})", "/dailyRewards",
                 [](const MenuData& d) {
                     // The one day given is taken, and days without an entry keep their defaults.
                     EXPECT_EQ(d.dailyRewards[0].coins, 7);
                     EXPECT_EQ(d.dailyRewards[6].coins, 1000);
                 }},
        BadValue{"PlainHttpLink", R"({"links":{"crossPromotion":"http://example.com","storePage":"x"}})",
                 "/links/crossPromotion",
                 [](const MenuData& d) { EXPECT_EQ(d.crossPromotionLink, kDefaults.crossPromotionLink); }},
        BadValue{"MarketLink", R"({"links":{"storePage":"market://details?id=x"}})", "/links/storePage",
                 [](const MenuData& d) { EXPECT_EQ(d.storePageLink, kDefaults.storePageLink); }},
        BadValue{"SevenSlices", R"({"wheel":{"slices":[{"coins":1},{"coins":1},{"coins":1},{"coins":1},
                 {"coins":1},{"coins":1},{"coins":1}]}})",
                 "/wheel/slices", [](const MenuData& d) { EXPECT_EQ(d.wheelSlices[0].amount, 1000); }},
        BadValue{"SliceWithBoth", R"({"wheel":{"slices":[{"coins":1,"gems":1},{"coins":9},{"coins":1},
                 {"coins":1},{"coins":1},{"coins":1},{"coins":1},{"coins":1}]}})",
                 "/wheel/slices/0",
                 [](const MenuData& d) {
                     // Only the slice naming both currencies falls back; its neighbour is still
                     // read.
                     EXPECT_EQ(d.wheelSlices[0].amount, 1000);
                     EXPECT_EQ(d.wheelSlices[1].amount, 9);
                 }},
        BadValue{"ShapePriceText", R"({"shapes":{"items":[{"name":"A","sprite":"a","coins":0},
                 {"name":"B","sprite":"b","coins":"free"}]}})",
                 "/shapes/items/1/coins", [](const MenuData& d) { EXPECT_EQ(d.shapes[1].price, 500); }},
        BadValue{"ExtraBandWithoutPriceIsNotFree",
                 R"({"bands":{"items":[{"name":"a","sprite":"a","gems":0},{"name":"b","sprite":"b","gems":1},
                 {"name":"c","sprite":"c","gems":1},{"name":"d","sprite":"d","gems":1},
                 {"name":"e","sprite":"e","gems":1},{"name":"f","sprite":"f","gems":1},
                 {"name":"g","sprite":"g"}]}})",
                 "/bands/items/6/gems", [](const MenuData& d) { EXPECT_EQ(d.bands.at(6).price, 40); }},
        BadValue{"UnknownTutorialButton", R"({"tutorials":[{"number":0,"steps":[{"order":1,"button":"Nope"},
                 {"order":2,"button":"SpinWheelButtonPress"}]}]})",
                 "/tutorials/0/steps/0/button",
                 [](const MenuData& d) {
                     // The step with the unknown button is dropped, so the second step of the
                     // document becomes steps[0].
                     ASSERT_EQ(d.Tutorial(0)->steps.size(), 1u);
                     EXPECT_EQ(d.Tutorial(0)->steps[0].button, TutorialButtons::SpinWheelButtonPress);
                 }},
        BadValue{"SpinTimesCrossed", R"({"wheel":{"minSpinTime":5,"maxSpinTime":3}})", "/wheel/minSpinTime",
                 [](const MenuData& d) {
                     // A minimum of 5 above a maximum of 3 says nothing about which one is wrong,
                     // so both return to their defaults.
                     EXPECT_EQ(d.wheelMinSpinTime, 2.0f);
                     EXPECT_EQ(d.wheelMaxSpinTime, 4.0f);
                 }},
        BadValue{"NumberBeyondDouble", R"({"freeCoins":1e400})", "/freeCoins",
                 [](const MenuData& d) { EXPECT_EQ(d.freeCoins, 100); }},
        BadValue{"NotJson", "{ \"freeCoins\": ", "is not valid JSON",
                 [](const MenuData& d) { EXPECT_EQ(d.freeCoins, 100); }},
        BadValue{"NotAnObject", "[1, 2]", "the document",
                 [](const MenuData& d) { EXPECT_EQ(d.soda.levels, 10); }},
        BadValue{"EmptySceneName", R"({"modes":{"soda":{"scene":"","levels":10}}})", "/modes/soda/scene",
                 [](const MenuData& d) { EXPECT_EQ(d.soda.scene, "SodaCollection"); }}),
    [](const ::testing::TestParamInfo<BadValue>& param) { return std::string(param.param.name); });

TEST_F(MenuDataTest, MissingFileGivesDefaultsWithOneLine) {
    const MenuData data = MenuData::Load(world.dataDir() / "absent.json");
    // One line for the whole file, not one for each value it would have held.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(data.freeCoins, 100);
}

TEST_F(MenuDataTest, GoodValuesAreTaken) {
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before Load opens the file.
    std::ofstream(world.dataDir() / "menu.json")
        << R"({"startingBalances":{"coins":50,"gems":2},"modes":{"parkour":{"scene":"P","levels":3,"adsToUnlock":1}},
              "links":{"storePage":"https://example.com/store"}})";
    const MenuData data = MenuData::Load(world.dataDir() / "menu.json");
    EXPECT_EQ(data.startingBalances.coins, 50);
    EXPECT_EQ(data.parkour.scene, "P");
    EXPECT_EQ(data.parkour.adsToUnlock, 1);
    EXPECT_EQ(data.storePageLink, "https://example.com/store");
    // A missing key is reported but does not stop the values that are present from being taken.
    EXPECT_TRUE(Warned("/freeCoins is missing"));  // a partial file says what it left out
}

TEST(MenuDataButtons, NamesRoundTrip) {
    // Walks the enum by number up to ShapeEquipButton, so it relies on the values running from 0
    // without gaps and on that one staying last.
    for (int i = 0; i <= static_cast<int>(TutorialButtons::ShapeEquipButton); ++i) {
        const auto button = static_cast<TutorialButtons>(i);
        EXPECT_EQ(MenuData::ButtonFromName(MenuData::ButtonName(button)), button);
    }
    // Names are matched by exact case; the lower-case spelling gives an empty result.
    EXPECT_FALSE(MenuData::ButtonFromName("modeselectbuttonpress"));
}

}  // namespace
