// Level files: every shipped level loads and is winnable; a bad file gives one line naming the file and the
// field, and no level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Scenes/Levels/LevelCheck.h"
#include "Scenes/Levels/LevelLoader.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

using namespace Scenes;
using nlohmann::json;

namespace {

// A small valid level: one 12x12 room.
json SmallLevel() {
    // The floor is 12 by 12 about the origin, so x and z run from -6 to 6, and its top is at -0.25
    // + 0.25 = 0, the height of the points standing on it. The wall starts at 6.25 - 0.25 = 6,
    // right at the floor's edge. Tests below change parts of this room and count on the rest being
    // valid.
    return json::parse(R"({
      "name": "Test Room", "goal": 2, "playTime": 60,
      "spawn": {"position": [-4, 0, -4]}, "submitPoint": [4, 0, -4],
      "floors": [{"center": [0, -0.25, 0], "size": [12, 0.5, 12]}],
      "walls": [{"center": [0, 1.5, 6.25], "size": [12, 3, 0.5]}],
      "interestPoints": [[-3, 0, 3], [3, 0, 3]],
      "seeker": {"route": [[-3, 0, 0], [3, 0, 0]], "speed": 2},
      "bots": {"count": 1, "names": ["Ava"], "starts": [[-4, 0, -2]]}
    })");
}

// base with the patch's fields written over it.
json With(json base, const json& patch) {
    // base is taken by value, so the caller's document stays as it was. A merge patch replaces a
    // list as a whole, so a patched center needs all three numbers, and a null in the patch
    // removes its field.
    base.merge_patch(patch);
    return base;
}

struct LoaderEngine : ::testing::Test {
    platform::Engine engine{platform::EngineOptions{.echoLog = false}};
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : platform::Debug::Captured())
            if (line.level == platform::LogLevel::Error) ++n;
        return n;
    }
};

TEST(LevelFiles, EveryShippedLevelLoadsAndIsWinnable) {
    std::vector<LevelData> soda;
    {
        platform::Engine engine{platform::EngineOptions{.echoLog = false}};
        soda = LevelLoader::LoadMode("soda");
        EXPECT_TRUE(platform::Debug::Captured().empty()) << platform::Debug::Captured().front().text;
    }
    ASSERT_GE(soda.size(), 3u);
    for (std::size_t i = 1; i < soda.size(); ++i) {
        EXPECT_GE(soda[i].goal, soda[i - 1].goal) << "levels rise in difficulty: " << soda[i].file;
        EXPECT_GE(soda[i].seekerSpeed, soda[i - 1].seekerSpeed) << soda[i].file;
    }
    std::vector<LevelData> parkour;
    {
        platform::Engine engine{platform::EngineOptions{.echoLog = false}};
        parkour = LevelLoader::LoadMode("parkour");
    }
    // Stops the test on a wrong count, so front() and back() below have levels to look at. The
    // loop starts at 1, which leaves the first level free to have no ramps.
    ASSERT_EQ(parkour.size(), 10u);
    for (std::size_t i = 1; i < parkour.size(); ++i) {
        EXPECT_GE(parkour[i].movers.size(), parkour[i - 1].movers.size()) << "more bars: " << parkour[i].file;
        EXPECT_FALSE(parkour[i].ramps.empty()) << parkour[i].file;
    }
    EXPECT_TRUE(parkour.front().movers.empty()) << "the first level is learnt without moving bars";
    EXPECT_GE(parkour.back().movers.size(), 3u);
    int checked = 0;
    const auto problems = LevelCheck::CheckAll(&checked);
    // No problems would also be the result of checking no levels, so the count has to show that
    // the check ran over something.
    EXPECT_GE(checked, 3);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(LoaderEngine, SmallLevelReadsWithDefaults) {
    auto level = LevelLoader::LoadText(SmallLevel().dump(), "small.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Test Room");
    EXPECT_EQ(level->goal, 2);
    // SmallLevel leaves out the warm-up and additional times, the pickups per point and the
    // floor's name; these are the loader's defaults. An unnamed floor takes its place counted from
    // 1, so floor 0 is Floor1.
    EXPECT_FLOAT_EQ(level->warmUpTime, 10);
    EXPECT_FLOAT_EQ(level->additionalTime, 20);
    EXPECT_EQ(level->pickupsPerPoint, 3);
    ASSERT_EQ(level->bots.size(), 1u);
    EXPECT_EQ(level->bots[0].name, "Ava");
    EXPECT_EQ(level->floors[0].name, "Floor1");
    EXPECT_FALSE(level->commode);
    EXPECT_EQ(ErrorLines(), 0);
}

// Each bad field: exactly one error line, naming the file and the field's JSON pointer; no level.
TEST_F(LoaderEngine, BadFieldGivesOneLineNamingFileAndPointerAndNoLevel) {
    // named is matched as a part of the line, so a case may give just the start of the message. A
    // fault may be reported at another field: a bot count of 3 with one name is blamed on
    // /bots/names, whose shortest allowed length follows the count.
    struct Case {
        const char* pointer;  // the field to change ("" replaces the document)
        json value;           // null: remove the field
        const char* named;
    } cases[] = {
        {"/goal", 0, "/goal must be a whole number from 1 to 50"},
        {"/goal", 2.5, "/goal must be a whole number"},
        {"/goal", nullptr, "/goal must be a whole number from 1 to 50 (missing)"},
        {"/playTime", -5, "/playTime must be a number from 10 to 900"},
        {"/spawn/position", json::array({1, 2}), "/spawn/position must be a list of three numbers"},
        {"/floors", json::array(), "/floors must be a list of 1 to 200 entries"},
        {"/floors/0/size/1", 0, "/floors/0/size/1 must be a number from 0.01 to 400"},
        {"/walls/0/look", json{{"color", "red"}}, "/walls/0/look/color must be a colour \"#RRGGBB\""},
        {"/walls/0/look", json{{"mesh", "Teapot"}}, "/walls/0/look/mesh must be one of"},
        {"/interestPoints", json::array(), "/interestPoints must be a list of 1 to 64 entries"},
        {"/seeker/speed", 1e6, "/seeker/speed must be a number from 0.5 to 10"},
        {"/bots/count", 3, "/bots/names must be a list of 3 to 8 entries"},
        {"/bots/names/0", "", "/bots/names/0 must be a text of 1 to 64 characters"},
        {"/commode", json{{"center", {0, 1, 0}}, {"size", {1, 1, 1}}},
         "/commode/table must be a whole number"},
        {"/extras/boosters", json::array({json{{"kind", "rocket"}, {"position", {0, 0, 0}}}}),
         "/extras/boosters/0/kind must be \"speed\" or \"magnet\""},
    };
    for (const Case& c : cases) {
        platform::Debug::ClearCaptured();
        json doc = SmallLevel();
        const json::json_pointer ptr(c.pointer);
        // A null value takes the field out of its parent. Otherwise doc[ptr] writes it and creates
        // what is not there yet, as with /extras/boosters, for which SmallLevel has no extras.
        if (c.value.is_null())
            doc.at(ptr.parent_pointer()).erase(ptr.back());
        else
            doc[ptr] = c.value;
        auto level = LevelLoader::LoadText(doc.dump(), "assets/levels/soda/bad.json");
        EXPECT_FALSE(level) << c.pointer;
        ASSERT_EQ(platform::Debug::Captured().size(), 1u) << c.pointer;
        const std::string& line = platform::Debug::Captured()[0].text;
        EXPECT_NE(line.find("assets/levels/soda/bad.json: "), std::string::npos) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        EXPECT_NE(line.find("the level is skipped"), std::string::npos) << line;
    }
}

TEST_F(LoaderEngine, NotJsonMissingFileAndNonObjectAreSkippedWithOneLine) {
    // A cut-off object, valid JSON that is not an object, no text at all, and a number too large
    // for a double, which the JSON library reports as out of range and not as a syntax error.
    for (const char* text : {"{\"goal\": 3", "[1, 2, 3]", "", "1e400"}) {
        platform::Debug::ClearCaptured();
        EXPECT_FALSE(LevelLoader::LoadText(text, "x.json")) << text;
        EXPECT_EQ(ErrorLines(), 1) << text;
    }
    platform::Debug::ClearCaptured();
    EXPECT_FALSE(LevelLoader::LoadFile("/nonexistent/level99.json"));
    ASSERT_EQ(ErrorLines(), 1);
    EXPECT_NE(platform::Debug::Captured()[0].text.find("/nonexistent/level99.json"), std::string::npos);
}

// Checks the level made from doc: winnable when problem is null, else its first problem names it (and the
// file).
void ExpectCheck(const json& doc, const std::string& file, const std::string& what, const char* problem) {
    std::optional<LevelData> level;
    {
        platform::Engine engine{platform::EngineOptions{.echoLog = false}};
        level = LevelLoader::LoadText(doc.dump(), file);
    }
    // A failed ASSERT returns from this helper and not from the test that called it, so the
    // caller's loop goes on with its next case.
    ASSERT_TRUE(level) << what;
    const auto problems = LevelCheck::Check(*level);
    if (!problem) {
        EXPECT_TRUE(problems.empty()) << what << ": " << (problems.empty() ? "" : problems[0]);
        return;
    }
    ASSERT_FALSE(problems.empty()) << what;
    // Only the first problem is looked at, so a case must not spoil anything that the check would
    // report earlier.
    EXPECT_NE(problems[0].find(problem), std::string::npos) << what << ": " << problems[0];
    EXPECT_EQ(problems[0].rfind(file + ": ", 0), 0u) << problems[0];
}

TEST(LevelCheck, ProvesWinnableAndNamesWhatIsNot) {
    // The floor ends at 6 in x and z, which puts 30, 9 and 40 off it; the goal of 7 is one more
    // than 2 points times 3 pickups. Points and waypoints are numbered from 0, as in the JSON
    // pointers.
    struct Case {
        const char* what;
        const char* pointer;
        json value;
        const char* problem;  // nullptr: winnable
    } cases[] = {
        {"as written", "/name", "Test Room", nullptr},
        {"interest point outside the floor",
         "/interestPoints/1",
         {30, 0, 30},
         "interest point 1 (30, 0, 30) is off"},
        {"submit point beyond the wall", "/submitPoint", {0, 0, 9}, "the submit point (0, 0, 9) is off"},
        {"spawn in the air", "/spawn/position", {0, 8, 0}, "the spawn point (0, 8, 0) is off the nav mesh"},
        {"route leaves the floor", "/seeker/route/1", {3, 0, 40}, "seeker waypoint 1"},
        {"goal beyond the points' pickups", "/goal", 7, "its goal 7 is more than the 6 pickups"},
    };
    for (const Case& c : cases) {
        json doc = SmallLevel();
        doc[json::json_pointer(c.pointer)] = c.value;
        ExpectCheck(doc, "check.json", c.what, c.problem);
    }
}

// Ramps, moving bars and water: a slope the child can walk up is proved by its top being reached; a bar
// must be low enough to jump, slow enough to time, and sweep clear of where the child starts, delivers
// and finds pickups; water must leave its catcher some water nav area. A mover of an unknown kind is a
// bad file.
TEST(LevelCheck, RampsMustBeWalkableAndMoversFair) {
    // The top of this bar is at 0.3 + 0.25 = 0.55; the variant centred at 1.0 reaches 1.25 and
    // must be refused as too high. Centred at x -3 with a width of 1.5 it reaches -3.75, which is
    // 0.25 m from the spawn point at -4, inside the 1 m that has to stay clear.
    const json bar = {{"name", "Bar"},           {"kind", "slide"},       {"center", {0, 0.3, 0}},
                      {"size", {1.5, 0.5, 0.3}}, {"travel", {1.5, 0, 0}}, {"period", 4}};
    struct Case {
        const char* what;
        json ramps;
        json mover;  // null: none
        const char* problem;
        json water = nullptr;  // [centre, size] of one water piece, or none
    } cases[] = {
        {"a gentle ramp onto a box", json::array({{{"center", {0, 0.4, -1}}, {"size", {2, 0.8, 1.6}}}}),
         nullptr, nullptr},
        {"a ramp too steep to walk", json::array({{{"center", {0, 0.8, -1}}, {"size", {2, 1.6, 0.6}}}}),
         nullptr, "the top of ramp Ramp1"},
        {"a bar sliding across the middle", json::array(), bar, nullptr},
        {"a bar too high to jump", json::array(), With(bar, {{"center", {0, 1.0, 0}}}), "can be jumped"},
        {"a bar too quick to time", json::array(), With(bar, {{"period", 1}}), "can be timed"},
        {"a bar sweeping the spawn point", json::array(), With(bar, {{"center", {-3, 0.3, -4}}}),
         "sweeps within 1 m of the spawn point"},
        {"a pool of water big enough to patrol",
         json::array(),
         nullptr,
         nullptr,
         {{0, 0.15, 0}, {5, 0.3, 3}}},
        {"water under a wall",
         json::array(),
         nullptr,
         "leaves no water nav area",
         {{0, 0.15, 6.25}, {3, 0.3, 0.4}}},
        {"a spinning bar over an interest point", json::array(),
         With(bar, {{"kind", "spin"}, {"center", {3, 0.3, 2}}}), "of interest point 1"},
    };
    // The gentle ramp rises 0.8 over a depth of 1.6, the steep one 1.6 over 0.6. The pool lies
    // open in the middle of the room, while the refused water, from z 6.05 to 6.45, is wholly
    // inside the wall that spans 6 to 6.5.
    for (const Case& c : cases) {
        json doc = SmallLevel();
        doc["ramps"] = c.ramps;
        // This line and the one for water each assign the whole extras object, so a case can have
        // a mover or water, not both: the second would replace the first.
        if (!c.mover.is_null()) doc["extras"] = json{{"movers", json::array({c.mover})}};
        if (!c.water.is_null())
            doc["extras"] = json{{"water", json::array({{{"center", c.water[0]}, {"size", c.water[1]}}})}};
        ExpectCheck(doc, "movers.json", c.what, c.problem);
    }
    json doc = SmallLevel();
    doc["extras"] = json{{"movers", json::array({With(bar, {{"kind", "wobble"}})})}};
    // An unknown kind is stopped by the loader and does not get as far as the check. This engine
    // is made after the loop, once those of ExpectCheck are gone, and stays alive while the
    // captured line is read.
    platform::Engine engine{platform::EngineOptions{.echoLog = false}};
    EXPECT_FALSE(LevelLoader::LoadText(doc.dump(), "wobble.json"));
    ASSERT_FALSE(platform::Debug::Captured().empty());
    EXPECT_NE(
        platform::Debug::Captured().back().text.find("/extras/movers/0/kind must be \"slide\" or \"spin\""),
        std::string::npos)
        << platform::Debug::Captured().back().text;
}

TEST(LevelCheck, CommodeTableWalledOffIsNamed) {
    json doc = SmallLevel();
    doc["tables"] = json::array({json{{"center", {-3, 0.4, 4.5}}, {"size", {1.4, 0.8, 1}}}});
    // The table's top is at 0.4 + 0.4 = 0.8 and the commode's underside at 1.3 - 0.5 = 0.8, so it
    // stands on the table; the 0 is the index into the tables list.
    doc["commode"] = json{{"center", {-3, 1.3, 4.5}}, {"size", {0.8, 1, 0.6}}, {"table", 0}};
    // Walls round the table's corner of the room.
    for (auto [c, s] :
         {std::pair{json{-3, 1.5, 2.6}, json{6, 3, 0.4}}, {json{-0.2, 1.5, 4.4}, json{0.4, 3, 3.8}}})
        doc["walls"].push_back(json{{"center", c}, {"size", s}});
    // The new walls close off the corner where x is below 0 and z above 2.8. SmallLevel's first
    // interest point at (-3, 0, 3) lies in there and could be reported in place of the table, so
    // both points are put on the open side.
    doc["interestPoints"] = json::array({json{3, 0, 3}, json{3, 0, -3}});
    std::optional<LevelData> level;
    {
        platform::Engine engine{platform::EngineOptions{.echoLog = false}};
        level = LevelLoader::LoadText(doc.dump(), "table.json");
    }
    ASSERT_TRUE(level);
    const auto problems = LevelCheck::Check(*level);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("commode's table"), std::string::npos) << problems[0];
}

TEST(LevelCheck, RoomWithNoDoorIsNotConnected) {
    json doc = SmallLevel();
    // A closed box of walls around the second interest point.
    for (auto [c, s] : {std::pair{json{3, 1.5, 1.5}, json{4, 3, 0.4}},
                        {json{3, 1.5, 4.5}, json{4, 3, 0.4}},
                        {json{1.2, 1.5, 3}, json{0.4, 3, 3.4}},
                        {json{4.8, 1.5, 3}, json{0.4, 3, 3.4}}})
        doc["walls"].push_back(json{{"center", c}, {"size", s}});
    // The four walls overlap at their corners and leave no gap round (3, 0, 3), which is interest
    // point 1. There is still floor inside, so the point is expected to be out of reach and not
    // off the floor.
    std::optional<LevelData> level;
    {
        platform::Engine engine{platform::EngineOptions{.echoLog = false}};
        level = LevelLoader::LoadText(doc.dump(), "closed.json");
    }
    ASSERT_TRUE(level);
    const auto problems = LevelCheck::Check(*level);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("interest point 1"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("cannot be reached"), std::string::npos) << problems[0];
}

}  // namespace

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "Scenes/SceneCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/testing/TestWorld.h"

namespace {

TEST(GamePrefabs, PickUpCopiesAreLivePickUpsAtTheirPlace) {
    platform::TestWorld world;
    Scenes::RegisterAll();
    platform::GameObject* can =
        platform::Instantiate(platform::Prefab::Find("PickUp"), {2, 0.4f, 3}, platform::Quat::identity);
    ASSERT_NE(can, nullptr);
    ASSERT_NE(can->GetComponent<PickUp>(), nullptr);
    // The copy has to be awake as soon as Instantiate returns, before any step; whether it is free
    // is asked only after one.
    EXPECT_TRUE(can->GetComponent<PickUp>()->HasAwoken());
    EXPECT_NEAR(can->transform().position().z, 3, 1e-4f);
    world.Step();
    EXPECT_TRUE(can->GetComponent<PickUp>()->IsFree());
}

}  // namespace
